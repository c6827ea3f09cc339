#pragma once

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
// Answered by a split view controller: shows or hides its primary column.
inline constexpr const char* toggleSidebar = "toggleSidebar:";

} // namespace UIStandardAction
