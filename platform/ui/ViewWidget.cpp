/*
 * Fills a widget with its view's background colour and strokes the layer's border over it,
 * resolving both colours against the widget's palette at each paint.
 */
#include "ViewWidget.h"

#include "UIColor.h"
#include "UIView.h"

#include <QPainter>

ViewWidget::ViewWidget(QWidget* parent)
    : QWidget(parent)
{ }

void ViewWidget::paintBackground(QWidget* widget, UIView* view, QPainter& painter, bool withBorder)
{
    if (!view)
        return;
    if (auto color = view->backgroundColor())
        painter.fillRect(widget->rect(), color->resolvedColor(widget->palette()));
    if (withBorder)
        paintBorder(widget, view, painter);
}

void ViewWidget::paintBorder(QWidget* widget, UIView* view, QPainter& painter)
{
    if (!view)
        return;
    const CALayer& layer = view->layer();
    if (layer.borderWidth() <= 0 || !layer.borderColor())
        return;
    // Inside the bounds, as wide as asked: a width of 1 / scale covers exactly one device pixel.
    const qreal width = layer.borderWidth();
    painter.save();
    QPen pen(layer.borderColor()->resolvedColor(widget->palette()), width);
    // Qt's default bevel join would cut the border's corners off.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path is inset by half the width: on a 100 by 50 widget,
    // width 2 strokes a 98 by 48 rectangle at (1, 1) and covers pixels 0 to 2.
    painter.drawRect(QRectF(widget->rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    painter.restore();
}

void ViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(this, UIView::fromWidget(this), painter);
}
