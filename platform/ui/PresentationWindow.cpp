#include "PresentationWindow.h"

#include "PopoverPlacement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A window of its own has no parent, so it is not kept above the presenter's window.
QWidget* parentFor(UIModalPresentationStyle style, QWidget* presenterWindow)
{
    return style == UIModalPresentationStyle::FullScreen ? nullptr : presenterWindow;
}

Qt::WindowFlags flagsFor(UIModalPresentationStyle style)
{
    switch (style) {
    case UIModalPresentationStyle::Popover:
        return Qt::Popup;
    case UIModalPresentationStyle::FullScreen:
        return Qt::Window;
    default:
        return Qt::Dialog;
    }
}

} // namespace

PresentationWindow::PresentationWindow(UIModalPresentationStyle style, QWidget* presenterWindow)
    : QDialog(parentFor(style, presenterWindow), flagsFor(style))
    , m_style(style)
    , m_presenterWindow(presenterWindow)
{
    switch (style) {
    case UIModalPresentationStyle::Popover:
    case UIModalPresentationStyle::FullScreen:
        setWindowModality(Qt::NonModal);
        break;
    default:
        // Without a presenter's window there is no window to block only, so this blocks all.
        setWindowModality(Qt::WindowModal);
        break;
    }
}

PresentationWindow::~PresentationWindow()
{
    if (m_content && m_content->parentWidget() == this) {
        m_content->hide();
        m_content->setParent(nullptr);
    }
}

void PresentationWindow::setContent(QWidget* content)
{
    m_content = content;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    content->show();
}

void PresentationWindow::place(const std::optional<QRect>& anchor)
{
    ensurePolished();
    adjustSize();
    if (m_style != UIModalPresentationStyle::Popover)
        return;
    QScreen* screen = anchor ? QGuiApplication::screenAt(anchor->center()) : nullptr;
    if (!screen && m_presenterWindow)
        screen = m_presenterWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect fallback = m_presenterWindow ? m_presenterWindow->frameGeometry() : area;
    setScreen(screen);
    setGeometry(popoverPlacement(anchor, size(), area, fallback));
}

void PresentationWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels a popover or a sheet; a window of its own is closed like any window.
    if (m_style == UIModalPresentationStyle::FullScreen && event->matches(QKeySequence::Cancel)) {
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}
