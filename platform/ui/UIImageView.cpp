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

    // A new image: what was shown or asked for belongs to the old one.
    void forgetThumbnail()
    {
        m_request.reset();
        m_requestBox = QSize();
        m_thumbnail = QImage();
        m_thumbnailBox = QSize();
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

    // Fills the view, cropping what does not fit, with a thumbnail of the view's size in device
    // pixels. Until a thumbnail is at hand it is requested and the background shows.
    void paintImage(QPainter& painter, const UIImage& image)
    {
        const QSize box = (QSizeF(size()) * devicePixelRatioF()).toSize();
        if (box.isEmpty())
            return;
        const QImage thumbnail = thumbnailFor(image, box);
        if (thumbnail.isNull())
            return;
        // The part of the thumbnail with the view's shape, centred.
        const QSize shownSize = QSizeF(box)
                                    .scaled(QSizeF(thumbnail.size()), Qt::KeepAspectRatio)
                                    .toSize()
                                    .boundedTo(thumbnail.size());
        const QRect shown(QPoint((thumbnail.width() - shownSize.width()) / 2,
                              (thumbnail.height() - shownSize.height()) / 2),
            shownSize);
        painter.drawImage(rect(), thumbnail, shown);
    }

    QImage thumbnailFor(const UIImage& image, const QSize& box)
    {
        if (m_thumbnailBox == box)
            return m_thumbnail;
        if (QImage ready = image.thumbnailIfReady(box); !ready.isNull()) {
            m_request.reset();
            m_thumbnail = std::move(ready);
            m_thumbnailBox = box;
            return m_thumbnail;
        }
        if (!m_request || m_requestBox != box) {
            m_requestBox = box;
            m_request = image.requestThumbnail(box, [this, box](const QImage& thumbnail) {
                m_request.reset();
                m_thumbnail = thumbnail;
                m_thumbnailBox = box;
                update();
            });
        }
        // While the view changes size, the thumbnail of the old size stands in.
        return m_thumbnail;
    }

    UIImageView* m_owner;
    // The thumbnail shown (null when its decode failed) and the box it was made for; the
    // request on its way, for another box.
    QImage m_thumbnail;
    QSize m_thumbnailBox;
    std::shared_ptr<UIImage::ThumbnailRequest> m_request;
    QSize m_requestBox;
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
    if (image != m_image) {
        if (auto* canvas = dynamic_cast<Canvas*>(widget()))
            canvas->forgetThumbnail();
    }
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
