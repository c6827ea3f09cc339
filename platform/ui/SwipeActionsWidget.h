#pragma once

#include "UISwipeActionsConfiguration.h"

#include <QWidget>

#include <functional>

// The buttons a swiped row reveals at its trailing edge, each in its action's colour with its
// image above its title. While it shows, a press anywhere else or Escape asks to close it.
class SwipeActionsWidget : public QWidget {
public:
    SwipeActionsWidget(std::shared_ptr<UISwipeActionsConfiguration> configuration, QWidget* parent);
    ~SwipeActionsWidget() override;

    const std::shared_ptr<UISwipeActionsConfiguration>& configuration() const
    {
        return m_configuration;
    }
    // The width of all buttons side by side.
    int fullWidth() const;
    // The button of an action, in this widget's coordinates.
    QRect actionRect(size_t index) const;

    std::function<void(size_t index)> onChoose;
    // A press outside (in the widget that gets it, so the table can keep it from its rows) or
    // Escape; true consumes the event.
    std::function<bool(QWidget* pressed)> onDismiss;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int actionWidth(size_t index) const;

    std::shared_ptr<UISwipeActionsConfiguration> m_configuration;
};
