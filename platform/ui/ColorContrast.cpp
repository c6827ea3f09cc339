/*
 * Measures contrast as a ratio of relative luminances, and uses that ratio to judge a palette and
 * to move a colour towards an ink until it stands out enough.
 */
#include "ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& colour)
{
    const auto linear = [](double value) {
        // Channels must be made linear before they are weighted. The weights add up to 1, so white
        // gives 1 and black 0.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

QColor blended(const QColor& from, const QColor& to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
        float(from.greenF() + (to.greenF() - from.greenF()) * amount),
        float(from.blueF() + (to.blueF() - from.blueF()) * amount), float(from.alphaF()));
}

} // namespace

namespace ColorContrast {

double ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: white and
    // black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isHighContrast(const QPalette& palette)
{
    return ratio(palette.color(QPalette::Active, QPalette::Window),
               palette.color(QPalette::Active, QPalette::WindowText))
        >= 20;
}

QColor atLeast(const QColor& colour, const QColor& ground, const QColor& ink, double wanted)
{
    QColor moved = colour;
    // Each step blends from the original colour, not from the last result: step 3 is 30 percent
    // ink, step 10 the ink's own red, green and blue. That last blend is returned even if it
    // misses the ratio.
    for (int step = 1; step <= 10 && ratio(moved, ground) < wanted; ++step)
        moved = blended(colour, ink, step / 10.0);
    return moved;
}

} // namespace ColorContrast
