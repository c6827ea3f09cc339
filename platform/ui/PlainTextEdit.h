#pragma once

#include <QPlainTextEdit>

// The plain-text editor of text views, guarding two faults of Qt 6.4's plain-text editing.
// It reads the first format of whatever is pasted or dropped, so a clipboard without formats
// (nothing copied yet, or the program that copied has quit) would crash it: a source without
// text inserts nothing here. And a selection drag that leaves the text starts a timer that
// scrolls for as long as the button is down; a hidden editor (its window closed, its view
// taken away) never gets that release, so it ends the press itself.
class PlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    static bool holdsText(const QMimeData* source);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endPress();

    Qt::MouseButtons m_pressed;
    QPointF m_lastPosition;
};
