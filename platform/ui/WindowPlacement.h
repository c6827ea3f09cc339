#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

// Puts a top-level window's top-left corner at the screen point, moved up and left as far as
// the window needs to stay inside the available area of the screen under the point.
void placeWindowAt(QWidget* window, const QPoint& point);

// Where a window goes so that a person can reach it: a frame whose top edge shows on none of
// the screens' available areas (a screen that was unplugged, a desktop made smaller) moves
// into the area nearest to it, shrunk to fit when it is larger. A reachable frame stays.
QRect frameOnScreens(const QRect& frame, const QList<QRect>& availableAreas);
