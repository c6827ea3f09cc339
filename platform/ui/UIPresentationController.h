#pragma once

#include <functional>

// How a presented controller shows.
enum class UIModalPresentationStyle {
    // A sheet.
    Automatic,
    // A window of its own, not modal: every window stays usable.
    FullScreen,
    // A dialog modal to the presenter's window only: other windows stay usable.
    PageSheet,
    FormSheet,
    // A popup next to an anchor, closed by Escape or a click outside.
    Popover,
};

// What the owner of a presented controller learns about its presentation.
class UIPresentationController {
public:
    virtual ~UIPresentationController() = default;

    // The user dismissed the presentation: Escape, a click outside a popover, closing its
    // window. Dismissal by code does not call it; the caller knows already.
    std::function<void()> onDidDismiss;
};
