/*
 * Wraps a plain text editor as a view that reports changes and the end of editing to its delegate.
 * Focus events and the first responder calls both lead to beginEditing and endEditing, which share
 * m_editing so that one editing session ends once. The standard editing commands go through
 * canPerform twice: when a command is validated and again when it runs.
 */
#include "UITextView.h"

#include "PlainTextEdit.h"
#include "UIColor.h"
#include "UICommand.h"
#include "UIStandardActions.h"

#include <QFocusEvent>
#include <QPlainTextEdit>

UITextView::UITextView()
    : UIView(new PlainTextEdit)
{
    QPlainTextEdit* edit = textEdit();
    edit->setObjectName(QStringLiteral("textView"));
    edit->setFrameShape(QFrame::NoFrame);
    edit->document()->setDocumentMargin(8);
    // Transparent unless given a background, so the view it lies on shows through.
    edit->viewport()->setAutoFillBackground(false);
    // The connection is kept because the lambda captures this and the destructor has to cut it.
    m_textChanged = QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        if (m_settingText)
            return;
        if (auto delegate = this->delegate())
            delegate->textViewDidChange(this);
    });
    applyColors();
    // Each standard action maps to the editor slot that carries it out, so one loop can register
    // them all.
    const std::pair<SEL, void (QPlainTextEdit::*)()> editing[] {
        { UIStandardAction::cut, &QPlainTextEdit::cut },
        { UIStandardAction::copy, &QPlainTextEdit::copy },
        { UIStandardAction::paste, &QPlainTextEdit::paste },
        { UIStandardAction::selectAll, &QPlainTextEdit::selectAll },
        { UIStandardAction::undo, &QPlainTextEdit::undo },
        { UIStandardAction::redo, &QPlainTextEdit::redo },
    };
    for (const auto& [action, method] : editing) {
        registerSelector(action, [this, action, method](const NSObjectPtr&) {
            // Checked again at this point because the selection, clipboard or undo state may have
            // changed since the command was validated.
            if (QPlainTextEdit* edit = textEdit(); edit && canPerform(action))
                (edit->*method)();
        });
    }
}

UITextView::~UITextView()
{
    QObject::disconnect(m_textChanged);
}

QPlainTextEdit* UITextView::textEdit() const
{
    return widgetAs<QPlainTextEdit>();
}

NSString UITextView::text() const
{
    const QPlainTextEdit* edit = textEdit();
    return edit ? edit->toPlainText() : NSString();
}

void UITextView::setText(const NSString& text)
{
    QPlainTextEdit* edit = textEdit();
    // Setting equal text would still reset the cursor and clear the undo history, so it is
    // skipped.
    if (!edit || text == edit->toPlainText())
        return;
    // setPlainText emits textChanged before it returns; the flag keeps the delegate from hearing
    // of text set by code, so it hears only of other edits.
    m_settingText = true;
    edit->setPlainText(text);
    m_settingText = false;
}

void UITextView::setTextColor(UIColorPtr color)
{
    m_textColor = std::move(color);
    applyColors();
}

QColor UITextView::currentTextColor() const
{
    const QPlainTextEdit* edit = textEdit();
    return edit ? edit->palette().color(QPalette::Text) : QColor();
}

bool UITextView::becomeFirstResponder()
{
    if (!UIView::becomeFirstResponder())
        return false;
    // The FocusIn event may already have done this; doing it twice only sets the flag again.
    beginEditing();
    return true;
}

bool UITextView::resignFirstResponder()
{
    UIView::resignFirstResponder();
    // Comes before clearFocus, whose FocusOut event then finds editing already over and does not
    // tell the delegate a second time.
    endEditing();
    if (QPlainTextEdit* edit = textEdit(); edit && edit->hasFocus())
        edit->clearFocus();
    return true;
}

void UITextView::beginEditing()
{
    // The window makes the focused text its first responder itself.
    m_editing = true;
}

void UITextView::endEditing()
{
    if (!m_editing)
        return;
    // Cleared before the delegate is called, so a delegate that resigns the text view from its
    // callback does not get called again.
    m_editing = false;
    if (auto delegate = this->delegate())
        delegate->textViewDidEndEditing(this);
}

void UITextView::validateCommand(UICommand* command)
{
    const SEL& action = command->action();
    // Other commands must be filtered out first, because canPerform returns false for any action
    // it does not know and would disable them.
    const bool editing = action == UIStandardAction::cut || action == UIStandardAction::copy
        || action == UIStandardAction::paste || action == UIStandardAction::selectAll
        || action == UIStandardAction::undo || action == UIStandardAction::redo;
    if (editing && !canPerform(action))
        command->setAttributes(command->attributes() | UIMenuElementAttributes::Disabled);
}

bool UITextView::canPerform(const SEL& action) const
{
    const QPlainTextEdit* edit = textEdit();
    if (!edit)
        return false;
    // Copy and select all do not need this: in a read-only text with a selection, copy stays
    // enabled while cut is disabled.
    const bool writable = !edit->isReadOnly() && edit->isEnabled();
    const bool selected = edit->textCursor().hasSelection();
    if (action == UIStandardAction::cut)
        return writable && selected;
    if (action == UIStandardAction::copy)
        return selected;
    if (action == UIStandardAction::paste)
        return writable && edit->canPaste();
    if (action == UIStandardAction::selectAll)
        return !edit->document()->isEmpty();
    if (action == UIStandardAction::undo)
        return writable && edit->document()->isUndoAvailable();
    if (action == UIStandardAction::redo)
        return writable && edit->document()->isRedoAvailable();
    return false;
}

void UITextView::colorsDidChange()
{
    UIView::colorsDidChange();
    applyColors();
}

void UITextView::applyColors()
{
    // Without a colour of its own the text takes the label colour, fetched anew on each call.
    setPaletteColor(QPalette::Text, m_textColor ? m_textColor : UIColor::labelColor());
    setPaletteColor(QPalette::Base, UIColor::clearColor());
}

bool UITextView::widgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        beginEditing();
        break;
    case QEvent::FocusOut: {
        // A menu opening or another window coming to the front leaves the text where it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Moving to another field with Tab ends editing, while opening a context menu or switching
        // windows leaves m_editing set.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            endEditing();
        break;
    }
    default:
        break;
    }
    // The base class still gets every event, including the focus events handled above.
    return UIView::widgetEvent(event);
}
