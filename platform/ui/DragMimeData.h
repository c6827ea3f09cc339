#pragma once

#include <QMimeData>
#include <QUrl>

#include <future>
#include <memory>
#include <vector>

class UIImage;

// The MIME data of images dragged out of this process, for any program: each image's
// original bytes under its own type, a PNG, and file URLs of temporary copies (file managers,
// browsers and image editors take one of these), plus a private marker naming this process.
// The copies are made only when a program asks for them; the PNG is encoded on a worker from
// the drag's start, so a program that asks for it at the drop waits the least.
class DragMimeData : public QMimeData {
public:
    explicit DragMimeData(std::vector<std::shared_ptr<UIImage>> images);
    ~DragMimeData() override;

    // The private format that marks a drag of this application, holding the process id.
    static QString markerFormat();
    // Whether the data comes from a drag this process started.
    static bool isFromThisProcess(const QMimeData* data);
    // "image/jpeg" for "jpeg", ...
    static QString mimeTypeOfFormat(const QByteArray& format);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    QByteArray uriList() const;
    QByteArray png() const;

    std::vector<std::shared_ptr<UIImage>> m_images;
    QString m_ownType;
    std::shared_future<QByteArray> m_png;
    mutable QList<QUrl> m_copies;
};
