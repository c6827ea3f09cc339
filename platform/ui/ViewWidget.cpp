#include "ViewWidget.h"

#include "UIColor.h"
#include "UIView.h"

#include <QPainter>

ViewWidget::ViewWidget(QWidget* parent)
    : QWidget(parent)
{
}

void ViewWidget::paintBackground(QWidget* widget, UIView* view, QPainter& painter)
{
    if (!view)
        return;
    if (auto color = view->backgroundColor())
        painter.fillRect(widget->rect(), color->resolvedColor(widget->palette()));
    const CALayer& layer = view->layer();
    if (layer.borderWidth() > 0 && layer.borderColor()) {
        const qreal width = layer.borderWidth();
        QPen pen(layer.borderColor()->resolvedColor(widget->palette()), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(widget->rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
}

void ViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(this, UIView::fromWidget(this), painter);
}
