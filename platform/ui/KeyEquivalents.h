#pragma once

#include <QKeySequence>
#include <QList>

// The key events that keyboard layouts send for one key equivalent. Qt matches shortcuts by
// the key the event names; whether a symbol needs Shift, AltGr or neither depends on the
// layout, so a Control shortcut on a symbol (Ctrl+Shift+[) also answers the events that other
// layouts send for that symbol:
// - a layout that types the symbol with Shift: a US layout sends Ctrl+Shift+[ as
//   Ctrl+Shift+{ (Qt's X11 key mapping also offers Ctrl+Shift+[; offscreen and synthetic
//   events do not);
// - a layout that types it with AltGr: a German layout sends Ctrl+AltGr+8 as Ctrl+[ on X11
//   (Qt reports no modifier for AltGr there), with the group-switch modifier on platforms
//   that report it, and as Ctrl+Alt+[ where AltGr is Control and Alt together.
// Shift is part of no match on a symbol, as the layout decides it. Letters, digits and
// named keys keep exactly their combination.
QList<QKeySequence> keyEquivalentVariants(QKeyCombination combination);
