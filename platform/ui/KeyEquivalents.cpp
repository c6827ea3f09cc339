/*
 * Expands one shortcut into the list of key sequences that should trigger it. The given
 * combination comes first, and anything but a symbol with Control returns with that alone.
 */
#include "KeyEquivalents.h"

#include <QChar>

#include <utility>

namespace {

// The symbols that share a key with another on a US layout, unshifted first.
constexpr std::pair<char16_t, char16_t> usShiftedSymbols[] {
    { u'[', u'{' },
    { u']', u'}' },
    { u';', u':' },
    { u'\'', u'"' },
    { u',', u'<' },
    { u'.', u'>' },
    { u'/', u'?' },
    { u'\\', u'|' },
    { u'-', u'_' },
    { u'=', u'+' },
    { u'`', u'~' },
};

bool isSymbol(int key)
{
    // Qt's key codes equal the character codes in printable ASCII; space and named keys fall
    // outside this range.
    if (key < 0x21 || key > 0x7e)
        return false;
    const QChar character(key);
    return !character.isLetterOrNumber();
}

} // namespace

QList<QKeySequence> keyEquivalentVariants(QKeyCombination combination)
{
    const int key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QList<QKeySequence> variants { QKeySequence(combination) };
    if (!isSymbol(key) || !(modifiers & Qt::ControlModifier))
        return variants;
    const auto add = [&](Qt::KeyboardModifiers with, int withKey) {
        const QKeySequence variant(QKeyCombination(with, Qt::Key(withKey)));
        if (!variants.contains(variant))
            variants.append(variant);
    };
    // Shift is taken off and then tried both ways. Ctrl+Shift+[ thus yields Ctrl+[ and
    // Ctrl+Shift+[, each also with group switch and with Alt; the repeated original is dropped by
    // add().
    const Qt::KeyboardModifiers unshifted = modifiers & ~Qt::ShiftModifier;
    for (const Qt::KeyboardModifiers shift :
        { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier) }) {
        add(unshifted | shift, key);
        add(unshifted | shift | Qt::GroupSwitchModifier, key);
        if (!(modifiers & Qt::AltModifier))
            add(unshifted | shift | Qt::AltModifier, key);
    }
    // Only the unshifted symbol is looked up: [ adds Ctrl+Shift+{, while a shortcut given as {
    // adds nothing here.
    for (const auto& [plain, shifted] : usShiftedSymbols) {
        if (plain == key)
            add(unshifted | Qt::ShiftModifier, shifted);
    }
    return variants;
}
