/*
 * Decides whether a key press belongs to text input: one test looks at the widget, the other at
 * the event, and neither keeps state. The event test goes from typed characters through plain
 * editing keys to the platform's standard shortcuts, and the first match answers.
 */
#include "TextInputKeys.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <array>

bool takesTextInput(const QWidget* widget)
{
    // Qt's text widgets turn input methods off while read-only.
    return widget && widget->isEnabled() && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

bool editsText(const QKeyEvent& event)
{
    // AltGr selects what a key types: some platforms report it as the group switch, others
    // as Control and Alt together (as Qt's own text input accepts it).
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Compared whole, not bit by bit: Control+Alt+Shift still counts, as Shift was masked out
    // above, but Control+Alt+Meta does not.
    const bool altGr = modifiers == (Qt::ControlModifier | Qt::AltModifier);
    if (altGr && !event.text().isEmpty() && event.text().at(0).isPrint())
        return true;
    // Shift+Left passes here as unmodified; Control+Left does not and is left to the standard keys
    // below.
    if (modifiers == Qt::NoModifier) {
        switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            break;
        }
        const QString text = event.text();
        // Escape and Tab carry control characters as text, which are not printable, so they stay
        // free for shortcuts.
        if (!text.isEmpty() && text.at(0).isPrint())
            return true;
    }
    static constexpr std::array editing {
        QKeySequence::SelectAll,
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextWord,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
    };
    return std::any_of(editing.begin(), editing.end(),
        [&event](QKeySequence::StandardKey key) { return event.matches(key); });
}
