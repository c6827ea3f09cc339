#include "UIImageView.h"

#include "UIImage.h"

#include <QPainter>
#include <QWidget>

class UIImageView::Canvas : public QWidget {
public:
    explicit Canvas(UIImageView* owner)
        : m_owner(owner)
    {
    }

    QSize sizeHint() const override
    {
        const auto& image = m_owner->image();
        return image && image->isSymbol() ? QSize(16, 16) : QSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto& image = m_owner->image();
        if (!image)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal ratio = devicePixelRatioF();
        if (image->isSymbol()) {
            const int side = qMin(width(), height());
            const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
            QPixmap symbol = image->pixmap(box.size(), ratio);
            if (m_owner->isHighlighted()) {
                QPainter tint(&symbol);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(symbol.rect(), Qt::white);
            }
            painter.drawPixmap(box, symbol);
            return;
        }
        // Fill the view, cropping what does not fit.
        const QSize target = image->image().size().scaled(size() * ratio, Qt::KeepAspectRatioByExpanding);
        const QImage scaled = image->image().scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect source((scaled.width() - int(width() * ratio)) / 2,
            (scaled.height() - int(height() * ratio)) / 2, int(width() * ratio), int(height() * ratio));
        painter.drawImage(rect(), scaled, source);
    }

private:
    UIImageView* m_owner;
};

UIImageView::UIImageView()
    : UIView(new Canvas(this))
{
}

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView()
{
    setImage(std::move(image));
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    m_image = std::move(image);
    widget()->updateGeometry();
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}
