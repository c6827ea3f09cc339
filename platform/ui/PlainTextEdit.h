#pragma once

#include <QPlainTextEdit>

// The plain-text editor of text views. Qt 6.4's plain-text editing reads the first format of
// whatever is pasted or dropped, so a clipboard without formats (nothing copied yet, or the
// program that copied has quit) would crash it; here a source without text inserts nothing.
class PlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    static bool holdsText(const QMimeData* source);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
