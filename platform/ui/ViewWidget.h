#pragma once

#include <QWidget>

class UIView;

// The widget of a plain view: paints the view's background colour and layer border.
class ViewWidget : public QWidget {
public:
    explicit ViewWidget(QWidget* parent = nullptr);

    static void paintBackground(QWidget* widget, UIView* view, QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
};
