#pragma once

#include <Qt>

#include <memory>

class NSUserActivity;

// What becomes of a drag of a user activity when it ends: dropped outside every window of the
// application where nobody took it (the desktop, or a program that refused it), it asks for a
// new window for the activity with its corner at the pointer. Over a window of the application,
// taken by another program, or cancelled with Escape it does nothing. Returns whether it asked
// for a window.
bool userActivityDragEnded(
    const std::shared_ptr<NSUserActivity>& activity, Qt::DropAction action, bool cancelled);
