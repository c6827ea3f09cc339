#pragma once

class UITextView;

// Every method defaults to nothing.
class UITextViewDelegate {
public:
    virtual ~UITextViewDelegate() = default;
    // After the user changed the text; never for a change made with setText.
    virtual void textViewDidChange(UITextView*) { }
    virtual void textViewDidEndEditing(UITextView*) { }
};
