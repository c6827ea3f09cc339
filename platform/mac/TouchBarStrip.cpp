/*
 * Shows the current Touch Bar of a window in its status bar area. A change of first responder
 * leads to updateTouchBar, which asks the responder chain for a bar, then rearrange turns that
 * bar's identifiers into items and widgets on the leading, principal and trailing sides. Clicks go
 * back from the buttons to their items, along with the start of the responder chain. A list of all
 * strips carries the shown setting and saved arrangements to each window.
 */
#include "TouchBarStrip.h"

#include "NSButtonTouchBarItem.h"
#include "NSGroupTouchBarItem.h"
#include "NSTouchBar.h"
#include "ToolbarCustomizationPalette.h"

#include "foundation/NSNotificationCenter.h"
#include "ui/UIWindow.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>

namespace {

constexpr int fixedSpaceLargeWidth = 32;

// Every strip, so that the shown setting and an arrangement reach all windows.
std::vector<QPointer<TouchBarStrip>>& strips()
{
    static std::vector<QPointer<TouchBarStrip>> all;
    return all;
}

// The strip's shared observer of its window's first-responder changes.
class FirstResponderObserver : public NSObject {
public:
    explicit FirstResponderObserver(TouchBarStrip* strip)
        : m_strip(strip)
    {
        registerSelector("firstResponderDidChange:", [this](const NSObjectPtr&) {
            if (m_strip)
                m_strip->updateTouchBar();
        });
    }

private:
    // Guarded because the observer is a shared object and could outlast the strip.
    QPointer<TouchBarStrip> m_strip;
};

QHBoxLayout* rowLayout(QWidget* widget, int spacing)
{
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The window must already be held by a shared pointer. Otherwise its guard is empty, reads as
// expired, and no responder is ever asked for a bar.
TouchBarStrip::TouchBarStrip(UIWindow* window)
    : QStatusBar(window->mainWindow())
    , m_window(window)
    , m_windowGuard(window->weak_from_this())
{
    setObjectName(QStringLiteral("touchBarStrip"));
    setSizeGripEnabled(false);
    m_content = new QWidget(this);
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = rowLayout(m_content, 8);
    layout->setContentsMargins(4, 2, 4, 2);
    m_leading = new QWidget(m_content);
    m_principal = new QWidget(m_content);
    m_trailing = new QWidget(m_content);
    // The stretches push leading items to the left edge and trailing items to the right.
    rowLayout(m_leading, 8)->addStretch();
    rowLayout(m_principal, 8);
    rowLayout(m_trailing, 8)->insertStretch(0);
    // Equal room on both sides keeps the principal item in the middle.
    layout->addWidget(m_leading, 1);
    layout->addWidget(m_principal, 0);
    layout->addWidget(m_trailing, 1);
    // One height whatever the bar holds, even none: that of a button with its margins.
    m_content->setMinimumHeight(QPushButton(QStringLiteral("X")).sizeHint().height()
        + layout->contentsMargins().top() + layout->contentsMargins().bottom());
    addWidget(m_content, 1);
    window->mainWindow()->setStatusBar(this);
    setVisible(false);
    // Listed before the first update, so the strip can be reached as soon as it has a bar.
    strips().emplace_back(this);

    m_observer = std::make_shared<FirstResponderObserver>(this);
    NSNotificationCenter::defaultCenter().addObserver(m_observer.get(),
        "firstResponderDidChange:", UIWindow::firstResponderDidChangeNotification(), window);
    updateTouchBar();
}

TouchBarStrip::~TouchBarStrip()
{
    // Registered by plain pointer, so it is taken off before the member lets go of the observer.
    NSNotificationCenter::defaultCenter().removeObserver(m_observer.get());
    std::erase_if(strips(), [this](const auto& strip) { return !strip || strip == this; });
    // The palette's parent is the window, not the strip, so it would otherwise stay open without
    // one.
    delete m_palette.data();
}

TouchBarStrip* TouchBarStrip::of(const UIWindow* window)
{
    QMainWindow* shown = window ? window->mainWindow() : nullptr;
    // Making the strip the status bar also made it a direct child of the main window, so no
    // separate map is needed.
    return shown ? shown->findChild<TouchBarStrip*>(QString(), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void TouchBarStrip::updateTouchBar()
{
    std::shared_ptr<NSTouchBar> made;
    // The window pointer is a plain one and may be used only while the guard holds.
    if (!m_windowGuard.expired()) {
        for (UIResponder* responder = m_window->responderChainStart(); responder && !made;
             responder = responder->nextResponder())
            made = responder->makeTouchBar();
    }
    m_touchBar = std::move(made);
    // Stays set once a bar was made. Moving to a responder without one then leaves an empty strip
    // instead of hiding it and resizing the content.
    m_madeBar = m_madeBar || m_touchBar;
    rearrange();
    updateVisibility();
}

void TouchBarStrip::clear()
{
    for (QWidget* side : { m_leading, m_principal, m_trailing }) {
        const auto shown = side->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* widget : shown) {
            // A press may be what changed the bar; its button goes once the press is over.
            side->layout()->removeWidget(widget);
            widget->hide();
            widget->deleteLater();
        }
    }
    // Buttons waiting for deletion refer to their items weakly, so the items can go at once.
    m_items.clear();
}

void TouchBarStrip::rearrange()
{
    clear();
    if (!m_touchBar)
        return;
    const QStringList identifiers = m_touchBar->shownIdentifiers();
    const NSString& principal = m_touchBar->principalItemIdentifier();
    // When the principal item is not in the arrangement, everything goes to the leading side.
    const bool centres = !principal.isEmpty() && identifiers.contains(principal);
    bool afterPrincipal = false;
    for (const NSString& identifier : identifiers) {
        auto item = m_touchBar->itemForIdentifier(identifier);
        if (!item)
            continue;
        // The strip keeps the items alive; the buttons do not.
        m_items.push_back(item);
        QWidget* widget = widgetFor(item);
        // Only the first match is centred. With P as principal, A, P, B puts A leading, P in the
        // middle and B trailing.
        const bool isPrincipal = centres && identifier == principal && !afterPrincipal;
        QWidget* side = isPrincipal ? m_principal : (afterPrincipal ? m_trailing : m_leading);
        auto* layout = static_cast<QHBoxLayout*>(side->layout());
        // The leading side ends in its stretch, the trailing side begins with it.
        if (side == m_leading)
            layout->insertWidget(layout->count() - 1, widget);
        else
            layout->addWidget(widget);
        // A widget added to a parent that is already visible stays hidden until shown.
        widget->show();
        afterPrincipal = afterPrincipal || isPrincipal;
    }
    // An open palette follows changes made outside it, such as one saved from another window.
    if (m_palette)
        m_palette->refresh();
}

// Turns an item into a widget without a parent, which the caller's layout adopts. Groups recurse,
// so they may hold buttons, gaps or further groups; null members are skipped.
QWidget* TouchBarStrip::widgetFor(const std::shared_ptr<NSTouchBarItem>& item)
{
    if (auto group = std::dynamic_pointer_cast<NSGroupTouchBarItem>(item)) {
        auto* row = new QWidget;
        row->setObjectName(item->identifier());
        QHBoxLayout* layout = rowLayout(row, 4);
        for (const auto& member : group->items()) {
            if (member)
                layout->addWidget(widgetFor(member));
        }
        return row;
    }
    if (std::dynamic_pointer_cast<NSButtonTouchBarItem>(item))
        return buttonFor(item);
    // A plain item: a gap, as wide as the fixed large space.
    auto* space = new QWidget;
    space->setObjectName(item->identifier());
    space->setFixedSize(
        item->identifier() == NSTouchBarItemIdentifierFixedSpaceLarge() ? fixedSpaceLargeWidth : 0,
        1);
    return space;
}

QWidget* TouchBarStrip::buttonFor(const std::shared_ptr<NSTouchBarItem>& item)
{
    // The cast is unchecked: callers must have tested the type, as widgetFor does.
    auto button = std::static_pointer_cast<NSButtonTouchBarItem>(item);
    auto* shown = new QPushButton(button->title());
    shown->setObjectName(item->identifier());
    // Taking the focus on a click could change the first responder, and with it the bar being
    // clicked.
    shown->setFocusPolicy(Qt::NoFocus);
    shown->setToolTip(button->title());
    shown->setAccessibleName(button->title());
    std::weak_ptr<NSButtonTouchBarItem> weakItem = button;
    // The button can outlive its item, and the strip its window, so both are checked at the click.
    // The chain start is looked up then too, not when the button is made.
    QObject::connect(shown, &QPushButton::clicked, this, [this, weakItem] {
        auto pressed = weakItem.lock();
        if (pressed && !m_windowGuard.expired())
            pressed->sendAction(m_window->responderChainStart());
    });
    return shown;
}

// An open palette is raised instead of made twice. Closing deletes it, which empties the guarded
// pointer for the next call.
void TouchBarStrip::runCustomizationPalette()
{
    if (!m_touchBar || !m_touchBar->isCustomizable())
        return;
    if (!m_palette) {
        m_palette = new ToolbarCustomizationPalette(m_touchBar, window());
        m_palette->setObjectName(QStringLiteral("touchBarCustomizationPalette"));
        m_palette->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_palette->show();
    m_palette->raise();
    m_palette->activateWindow();
}

ToolbarCustomizationPalette* TouchBarStrip::customizationPalette() const
{
    return m_palette;
}

bool TouchBarStrip::isShown() const
{
    // Both are needed: some responder has made a bar, and the user has not hidden the strips.
    return m_madeBar && NSTouchBar::isTouchBarShown();
}

void TouchBarStrip::updateVisibility()
{
    setVisible(isShown());
}

void TouchBarStrip::showOrHideInEveryWindow()
{
    for (const auto& strip : strips()) {
        if (strip)
            strip->updateVisibility();
    }
}

void TouchBarStrip::rearrangeInEveryWindow(const NSString& customizationIdentifier)
{
    // A copy: showing items runs the delegates' code.
    const auto all = strips();
    for (const auto& strip : all) {
        // The copied pointers are guarded, so a strip destroyed by an earlier rearrangement reads
        // as null and is passed over.
        if (strip && strip->m_touchBar
            && strip->m_touchBar->customizationIdentifier() == customizationIdentifier)
            strip->rearrange();
    }
}
