#pragma once

#include <QWidget>

class UIView;

// The widget of a plain view: paints the view's background colour and layer border.
class ViewWidget : public QWidget {
public:
    explicit ViewWidget(QWidget* parent = nullptr);

    // The background colour, then, unless told otherwise, the border over it.
    static void paintBackground(
        QWidget* widget, UIView* view, QPainter& painter, bool withBorder = true);
    // The layer's border, for widgets that paint content between background and border.
    static void paintBorder(QWidget* widget, UIView* view, QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
