#include "SharedPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Puts things one below the other on the device's pages.
class PageFlow {
public:
    explicit PageFlow(QPagedPaintDevice& device)
        : m_device(device)
        , m_page(0, 0, device.width(), device.height())
    { }

    const QRectF& page() const { return m_page; }

    // The top of a band of `height` below what is there, on a new page when it does not fit.
    qreal place(qreal height)
    {
        if (m_y > 0 && m_y + height > m_page.height()) {
            m_device.newPage();
            m_y = 0;
        }
        const qreal top = m_y;
        m_y += height;
        return top;
    }

    // Leaves room below what is there; nothing at the top of a page.
    void skip(qreal height)
    {
        if (m_y > 0)
            m_y += height;
    }

private:
    QPagedPaintDevice& m_device;
    QRectF m_page;
    qreal m_y = 0;
};

void paintText(QPainter& painter, PageFlow& flow, QPagedPaintDevice& device, const NSString& text)
{
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    QFont font = document.defaultFont();
    font.setPointSizeF(11);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setTextWidth(flow.page().width());
    // Line by line, so that no line is cut at the bottom of a page.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = flow.place(line.height());
            line.draw(&painter, QPointF(origin.x(), top - line.y()));
        }
    }
}

void paintImage(QPainter& painter, PageFlow& flow, const QImage& image)
{
    const QSizeF size = QSizeF(image.size()).scaled(flow.page().size(), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return;
    const qreal top = flow.place(size.height());
    // Scaled down to what the page shows, so a huge photo costs no more than a page of it.
    const QImage shown = image.width() > size.width() * 1.5
        ? image.scaled(size.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
    painter.drawImage(QRectF(QPointF(0, top), size), shown);
}

} // namespace

bool paintSharedPages(QPagedPaintDevice& device, const UIActivityContent& content)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    PageFlow flow(device);
    if (!content.text.isEmpty())
        paintText(painter, flow, device, content.text);
    const qreal gap = device.logicalDpiY() / 6.0;
    for (const UIImagePtr& image : content.images) {
        flow.skip(gap);
        paintImage(painter, flow, image->image());
    }
    return painter.end();
}
