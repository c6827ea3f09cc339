#pragma once

// Selectors of the application's own actions; the responder that registers one and every
// menu, bar item or button that sends it use these.
namespace AppAction {

// Answered by the list: adds an entry at the end.
inline constexpr const char* addEntry = "addEntry:";
// Answered by the application delegate: opens the Preferences window.
inline constexpr const char* showPreferences = "showPreferences:";
// Sent by the editor's share button and its gallery's add button; no responder answers them
// yet.
inline constexpr const char* share = "share:";
inline constexpr const char* addImage = "addImage:";

} // namespace AppAction
