/*
 * Draws the identifier once, at construction; later reads return the same text.
 */
#include "NSUUID.h"

#include <QUuid>

NSUUID::NSUUID()
    : m_text(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
}

NSString NSUUID::uuidString() const
{
    return m_text;
}
