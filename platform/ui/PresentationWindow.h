#pragma once

#include "UIPresentationController.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <optional>

// The window a presented controller shows in, made for its presentation style: a popup next
// to its anchor, a dialog modal to the presenter's window, or a window of its own.
class PresentationWindow : public QDialog {
public:
    PresentationWindow(UIModalPresentationStyle style, QWidget* presenterWindow);
    // Gives the content back, so that a presented view outlives a window that its presenter's
    // window takes with it.
    ~PresentationWindow() override;

    // Shows the presented view's widget, filling the window.
    void setContent(QWidget* content);

    UIModalPresentationStyle style() const { return m_style; }
    // Sizes the window to its content; a popover goes next to its anchor, on the anchor's
    // screen, or centres on the presenter's window without one.
    void place(const std::optional<QRect>& anchor);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    UIModalPresentationStyle m_style;
    QPointer<QWidget> m_presenterWindow;
    QPointer<QWidget> m_content;
};
