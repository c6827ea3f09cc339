#include "PlainTextEdit.h"

#include <QMimeData>

bool PlainTextEdit::holdsText(const QMimeData* source)
{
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
