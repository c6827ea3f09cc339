#pragma once

// Selectors of the application's own actions; the responder that registers one and every
// menu, bar item or button that sends it use these.
namespace AppAction {

// Answered by the list: adds an entry at the end.
inline constexpr const char* addEntry = "addEntry:";
// Answered by a window's root: deletes the list's selected entry, or steps through the
// entries.
inline constexpr const char* deleteEntry = "deleteEntry:";
inline constexpr const char* goToPrevious = "goToPreviousWithSender:";
inline constexpr const char* goToNext = "goToNextWithSender:";
// Answered by the application delegate: opens the Preferences window.
inline constexpr const char* showPreferences = "showPreferences:";
// Sent by the editor's share button and the menu, answered by the window's root, which
// hands it to the editor.
inline constexpr const char* share = "share:";
// Sent by the editor gallery's add button; no responder answers it yet.
inline constexpr const char* addImage = "addImage:";

} // namespace AppAction
