#pragma once

class QKeyEvent;
class QWidget;

// Which keys belong to text input, so that a shortcut never takes them from an editable text.

// True for a widget that takes typed text now (an editable text view or field).
bool takesTextInput(const QWidget* widget);
// True for a key that types or edits text: printable keys (with AltGr too), Backspace, Delete,
// Return, arrows, Home and End (with Shift too), and the standard editing keys (select all,
// copy, cut, paste, undo, redo, word deletion and movement).
bool editsText(const QKeyEvent& event);
