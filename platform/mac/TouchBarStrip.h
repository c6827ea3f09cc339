#pragma once

#include "foundation/Forward.h"

#include <QPointer>
#include <QStatusBar>

#include <memory>
#include <vector>

class NSObject;
class NSTouchBar;
class NSTouchBarItem;
class ToolbarCustomizationPalette;
class UIWindow;

// The Touch Bar of one window: a strip along its bottom that shows the bar made by the nearest
// responder of the window's first responder, asked again whenever the first responder changes.
// Items left of the principal item line up at the leading edge, the principal item sits in the
// middle, the items after it at the trailing edge. Buttons never take the keyboard focus, so a
// press leaves the first responder (and the bar) as it was. The strip appears once a responder
// of the window has made a bar and then stays, empty while the chain makes none, so that the
// window's layout does not jump as the focus moves.
class TouchBarStrip : public QStatusBar {
public:
    // Installs the strip at the bottom of the window; it lives as long as the window's widget.
    explicit TouchBarStrip(UIWindow* window);
    ~TouchBarStrip() override;

    // The strip of the window, if it has one.
    static TouchBarStrip* of(const UIWindow* window);

    const std::shared_ptr<NSTouchBar>& touchBar() const { return m_touchBar; }
    // Asks the responder chain for a new bar and shows it.
    void updateTouchBar();
    // Shows the bar's arrangement again, with new items.
    void rearrange();

    // Opens the customisation palette of the bar shown, modal to the window; nothing when it
    // cannot be customised. A running palette comes to front.
    void runCustomizationPalette();
    ToolbarCustomizationPalette* customizationPalette() const;

    // Whether the strip shows: a bar was made and the user has not hidden the strips.
    bool isShown() const;
    static void showOrHideInEveryWindow();
    static void rearrangeInEveryWindow(const NSString& customizationIdentifier);

private:
    QWidget* widgetFor(const std::shared_ptr<NSTouchBarItem>& item);
    QWidget* buttonFor(const std::shared_ptr<NSTouchBarItem>& item);
    void clear();
    void updateVisibility();

    UIWindow* m_window;
    std::weak_ptr<NSObject> m_windowGuard;
    std::shared_ptr<NSObject> m_observer;
    std::shared_ptr<NSTouchBar> m_touchBar;
    std::vector<std::shared_ptr<NSTouchBarItem>> m_items;
    QWidget* m_content;
    QWidget* m_leading;
    QWidget* m_principal;
    QWidget* m_trailing;
    QPointer<ToolbarCustomizationPalette> m_palette;
    bool m_madeBar = false;
};
