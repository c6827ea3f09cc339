#pragma once

#include <QColor>
#include <QPalette>

// How well colours read against each other, as the accessibility guidelines measure it.
namespace ColorContrast {

// From 1 (the same luminance) to 21 (black on white).
double ratio(const QColor& a, const QColor& b);

// A palette that asks for high contrast: its text stands out from its window by 20 to 1 or
// more, as black on white (21) does; the usual palettes stay below (black on Qt's light grey
// window is 18).
bool isHighContrast(const QPalette& palette);

// The colour, moved towards the ink step by step until it stands out from the ground by at
// least the ratio asked for; unchanged when it already does.
QColor atLeast(const QColor& colour, const QColor& ground, const QColor& ink, double wanted);

} // namespace ColorContrast
