#pragma once

#include "UITextViewDelegate.h"
#include "UIView.h"

#include <QMetaObject>

class QPlainTextEdit;

// Editable plain text over several lines. Editing begins when the view takes the keyboard
// focus, which also makes it its window's first responder, and ends when the focus moves to
// another widget or the view resigns. The delegate is held weakly.
class UITextView : public UIView {
public:
    UITextView();
    ~UITextView() override;

    QPlainTextEdit* textEdit() const;
    NSString text() const;
    void setText(const NSString& text);
    // The label colour when none is set; follows the palette either way.
    UIColorPtr textColor() const { return m_textColor; }
    void setTextColor(UIColorPtr color);
    // The colour the text is drawn with now.
    QColor currentTextColor() const;

    std::shared_ptr<UITextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<UITextViewDelegate>& delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Cut, copy, paste, select all, undo and redo act on the text; each is available only
    // when the text can do it now.
    void validateCommand(UICommand* command) override;

protected:
    void colorsDidChange() override;
    bool widgetEvent(QEvent* event) override;

private:
    void beginEditing();
    void endEditing();
    void applyColors();
    bool canPerform(const SEL& action) const;

    UIColorPtr m_textColor;
    std::weak_ptr<UITextViewDelegate> m_delegate;
    QMetaObject::Connection m_textChanged;
    bool m_settingText = false;
    bool m_editing = false;
};
