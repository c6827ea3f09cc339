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
// - a layout that types it with AltGr: a German layout's Ctrl+AltGr+8 arrives as Ctrl+[ with
//   the group-switch modifier on X11 (Qt 6.4's xcb), as plain Ctrl+[ where Qt reports no
//   modifier for AltGr (its xkbcommon mapping), and as Ctrl+Alt+[ where AltGr is Control and
//   Alt together. Qt's own X11 key mapping offers only Ctrl+8 for that press, so the window's
//   commands match these events themselves (WindowCommands).
// Shift is part of no match on a symbol, as the layout decides it. Letters, digits and
// named keys keep exactly their combination.
QList<QKeySequence> keyEquivalentVariants(QKeyCombination combination);
