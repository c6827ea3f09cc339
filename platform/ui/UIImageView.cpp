#include "UIImageView.h"

#include "UIColor.h"
#include "UIImage.h"
#include "ViewWidget.h"

#include <QPainter>

class UIImageView::Canvas : public ViewWidget {
public:
    explicit Canvas(UIImageView* owner)
        : m_owner(owner)
    { }

    QSize sizeHint() const override
    {
        const auto& image = m_owner->image();
        return image && image->isSymbol() ? QSize(16, 16) : QSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintBackground(this, m_owner, painter, false);
        if (const auto& image = m_owner->image()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (image->isSymbol())
                paintSymbol(painter, *image);
            else
                paintImage(painter, *image);
        }
        paintBorder(this, m_owner, painter);
    }

private:
    void paintSymbol(QPainter& painter, const UIImage& image) const
    {
        const int side = qMin(width(), height());
        if (side <= 0)
            return;
        const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
        QPixmap symbol = image.pixmap(box.size(), devicePixelRatioF());
        const QColor ink = m_owner->isHighlighted()
            ? palette().color(QPalette::HighlightedText)
            : m_owner->tintColor()->resolvedColor(palette());
        QPainter tint(&symbol);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRect(QPoint(), symbol.size()), ink);
        tint.end();
        painter.drawPixmap(box, symbol);
    }

    // Fills the view, cropping what does not fit.
    void paintImage(QPainter& painter, const UIImage& image) const
    {
        const QImage& source = image.image();
        if (source.isNull() || width() <= 0 || height() <= 0)
            return;
        const qreal ratio = devicePixelRatioF();
        const QSize target = source.size().scaled(size() * ratio, Qt::KeepAspectRatioByExpanding);
        const QImage scaled
            = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect shown((scaled.width() - int(width() * ratio)) / 2,
            (scaled.height() - int(height() * ratio)) / 2, int(width() * ratio),
            int(height() * ratio));
        painter.drawImage(rect(), scaled, shown);
    }

    UIImageView* m_owner;
};

UIImageView::UIImageView()
    : UIView(new Canvas(this))
{ }

UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIImageView()
{
    setImage(std::move(image));
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    m_image = std::move(image);
    if (widget())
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
