#pragma once

#include <QPoint>

class QWidget;

// Puts a top-level window's top-left corner at the screen point, moved up and left as far as
// the window needs to stay inside the available area of the screen under the point.
void placeWindowAt(QWidget* window, const QPoint& point);
