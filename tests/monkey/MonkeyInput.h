#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// Input as the desktop delivers it, sent straight to one widget. Mouse events go to the widget
// that was pressed for as long as its button is down, wherever the pointer is, and the pointer
// moves along (a text edit's auto-scroll reads where the pointer is).
namespace MonkeyInput {

void press(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
void move(QWidget* widget, QPoint to);
void release(QWidget* widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
// The second press of a double click, as the desktop sends it: the button is down after it.
void doubleClickPress(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers);
void wheel(QWidget* widget, QPoint at, int angle, Qt::KeyboardModifiers modifiers);

// A key with its text, as one key press: a character outside the basic plane or a cluster of
// characters stays whole, as an input method delivers it.
void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {});
// Text committed by an input method.
void commitText(QWidget* widget, const QString& text);

// What the clipboard can hold when a person pastes.
enum class ClipboardContent { Cleared, NoFormats, EmptyText, Text, ImageOnly };
const char* nameOf(ClipboardContent content);
// Fills the clipboard and the selection with it.
void fillClipboard(ClipboardContent content, const QString& text);

} // namespace MonkeyInput
