/*
 * Hands out a view of a static array, so the keys stay valid after the call returns.
 */
#include "LocalizedStrings.h"

#include <QtGlobal>

std::span<const char* const> localizedStringKeys()
{
    // The photo picker's actions.
    static const char* const keys[] = {
        QT_TRANSLATE_NOOP("Localizable", "Camera"),
        QT_TRANSLATE_NOOP("Localizable", "Photo Library"),
        QT_TRANSLATE_NOOP("Localizable", "Cancel"),
    };
    return keys;
}
