#include "UIImage.h"

#include "SystemSymbols.h"

#include <QPixmap>

UIImage::UIImage(QImage image)
    : m_image(std::move(image))
{ }

UIImage::UIImage(QIcon icon)
    : m_icon(std::move(icon))
{ }

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const NSString& path)
{
    QImage image(path);
    return image.isNull() ? nullptr : std::make_shared<UIImage>(std::move(image));
}

std::shared_ptr<UIImage> UIImage::imageWithData(const QByteArray& data)
{
    QImage image;
    return image.loadFromData(data) ? std::make_shared<UIImage>(std::move(image)) : nullptr;
}

std::shared_ptr<UIImage> UIImage::systemImageNamed(const NSString& name)
{
    QIcon icon = SystemSymbols::icon(name);
    return icon.isNull() ? nullptr : std::make_shared<UIImage>(std::move(icon));
}

QSize UIImage::size() const
{
    if (isSymbol())
        return QSize(16, 16);
    return (QSizeF(m_image.size()) / m_image.devicePixelRatio()).toSize();
}

QPixmap UIImage::pixmap(const QSize& size, qreal devicePixelRatio) const
{
    if (isSymbol())
        return m_icon.pixmap(size, devicePixelRatio);
    QPixmap pixmap = QPixmap::fromImage(m_image.scaled(
        size * devicePixelRatio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}
