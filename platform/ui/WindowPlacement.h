#pragma once

#include <QList>
#include <QRect>

// Where a window goes so that a person can reach it: a frame whose top edge shows on none of
// the screens' available areas (a screen that was unplugged, a desktop made smaller) moves
// into the area nearest to it, shrunk to fit when it is larger. A reachable frame stays.
QRect frameOnScreens(const QRect& frame, const QList<QRect>& availableAreas);
