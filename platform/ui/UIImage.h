#pragma once

#include "foundation/NSObject.h"

#include <QIcon>
#include <QImage>
#include <QSize>

// An immutable image. Equality is object identity: an image always equals itself, and two
// holders of the same image object compare equal.
class UIImage : public NSObject {
public:
    explicit UIImage(QImage image);
    explicit UIImage(QIcon icon);

    static std::shared_ptr<UIImage> imageWithContentsOfFile(const NSString& path);
    static std::shared_ptr<UIImage> imageWithData(const QByteArray& data);
    // Symbol images by system name ("star.fill", "trash", ...), from the desktop icon theme or
    // our own drawing; none for a name the application never uses.
    static std::shared_ptr<UIImage> systemImageNamed(const NSString& name);

    const QImage& image() const { return m_image; }
    const QIcon& icon() const { return m_icon; }
    bool isSymbol() const { return !m_icon.isNull(); }
    // Size in points.
    QSize size() const;
    QPixmap pixmap(const QSize& size, qreal devicePixelRatio = 1.0) const;

private:
    QImage m_image;
    QIcon m_icon;
};

using UIImagePtr = std::shared_ptr<UIImage>;
