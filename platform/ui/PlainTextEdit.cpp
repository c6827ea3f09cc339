/*
 * Filters pasted or dropped data, and records the mouse buttons so that hiding the editor can
 * finish a left-button press.
 */
#include "PlainTextEdit.h"

#include <QMimeData>
#include <QMouseEvent>

bool PlainTextEdit::holdsText(const QMimeData* source)
{
    // The null and format checks come first, so text is requested only from a source that offers
    // formats.
    return source && !source->formats().isEmpty() && source->hasText() && !source->text().isEmpty();
}

bool PlainTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return holdsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (holdsText(source))
        QPlainTextEdit::insertFromMimeData(source);
}

void PlainTextEdit::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->buttons();
    m_lastPosition = event->position();
    QPlainTextEdit::mousePressEvent(event);
}

void PlainTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // On a release, buttons() no longer includes the released button, so others still held stay
    // recorded.
    m_pressed = event->buttons();
    QPlainTextEdit::mouseReleaseEvent(event);
}

void PlainTextEdit::hideEvent(QHideEvent* event)
{
    endPress();
    QPlainTextEdit::hideEvent(event);
}

void PlainTextEdit::endPress()
{
    if (!(m_pressed & Qt::LeftButton))
        return;
    // Only the left button selects and scrolls; a release of it stops the timer.
    QMouseEvent release(QEvent::MouseButtonRelease, m_lastPosition,
        viewport()->mapToGlobal(m_lastPosition), Qt::LeftButton, m_pressed & ~Qt::LeftButton,
        Qt::NoModifier);
    // Going through the override clears the left button from m_pressed, so a second hide sends no
    // further release.
    mouseReleaseEvent(&release);
}
