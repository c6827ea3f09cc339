#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// Selectors of the actions the platform's own responders answer; the registrations and every
// menu, bar item or key command that sends one use these.
namespace UIStandardAction {

// Answered by the application.
inline constexpr const char* newWindow = "newWindow:";
inline constexpr const char* terminate = "terminate:";
// Answered by a window: closes it as its title bar's close button does.
inline constexpr const char* performClose = "performClose:";
// Answered by a window: opens the customisation palette of its toolbar.
inline constexpr const char* runToolbarCustomizationPalette = "runToolbarCustomizationPalette:";
// Answered by a window: shows or hides the Touch Bar strip of every window.
inline constexpr const char* toggleTouchBarShown = "toggleTouchBarShown:";
// Answered by a window: opens the customisation palette of its Touch Bar.
inline constexpr const char* toggleTouchBarCustomizationPalette
    = "toggleTouchBarCustomizationPalette:";
// Answered by a split view controller: shows or hides its primary column.
inline constexpr const char* toggleSidebar = "toggleSidebar:";

// Answered by a text view for its own text; undo and redo also by a window, for the
// application's undo manager.
inline constexpr const char* cut = "cut:";
inline constexpr const char* copy = "copy:";
inline constexpr const char* paste = "paste:";
inline constexpr const char* selectAll = "selectAll:";
inline constexpr const char* undo = "undo:";
inline constexpr const char* redo = "redo:";

// Editing actions that only a text answers: without one in the chain they are simply
// unavailable, not misspelt.
inline bool isTextEditingAction(std::string_view action)
{
    constexpr std::array<std::string_view, 4> editing { cut, copy, paste, selectAll };
    return std::find(editing.begin(), editing.end(), action) != editing.end();
}

} // namespace UIStandardAction
