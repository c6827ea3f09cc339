/*
 * Makes colours that are functions of a palette: each holds a resolver that picks or adjusts a
 * QColor when asked, so the shared objects below can be kept for the whole run and still follow a
 * palette change. Plain colours ignore the palette, palette colours read one role from it, and
 * pairs choose by how dark its window is. Named colours are such pairs, kept in one table for the
 * process.
 */
#include "UIColor.h"

#include "ColorContrast.h"

#include <QGuiApplication>
#include <QHash>

namespace {

constexpr qreal highContrastAlpha = 0.85;
// What a colour of its own must stand out by in a high-contrast palette: as much as text must.
constexpr double highContrastRatio = 4.5;

QHash<NSString, UIColorPtr>& namedColors()
{
    static QHash<NSString, UIColorPtr> colors;
    return colors;
}

// A translucent palette colour; a high-contrast palette asks for nearly all of its ink.
UIColorPtr fromPalette(QPalette::ColorRole role, qreal alpha = 1.0)
{
    return std::make_shared<UIColor>([role, alpha](const QPalette& palette) {
        QColor color = palette.color(QPalette::Active, role);
        // An alpha of 1 passes through unchanged; in a high-contrast palette 0.6 is raised to
        // 0.85.
        const qreal shown = alpha < 1 && ColorContrast::isHighContrast(palette)
            ? std::max(alpha, highContrastAlpha)
            : alpha;
        // Multiplied, not set, so a palette colour that is itself translucent keeps its share: 0.5
        // at 0.6 gives 0.3.
        color.setAlphaF(color.alphaF() * shown);
        return color;
    });
}

} // namespace

UIColorPtr UIColor::colorWithColor(const QColor& color)
{
    return std::make_shared<UIColor>([color](const QPalette&) { return color; });
}

UIColorPtr UIColor::colorWithLightAndDark(const QColor& light, const QColor& dark)
{
    return std::make_shared<UIColor>([light, dark](const QPalette& palette) {
        const QColor color = isDark(palette) ? dark : light;
        if (!ColorContrast::isHighContrast(palette))
            return color;
        return ColorContrast::atLeast(color, palette.color(QPalette::Active, QPalette::Window),
            palette.color(QPalette::Active, QPalette::WindowText), highContrastRatio);
    });
}

UIColorPtr UIColor::whiteColor()
{
    static const auto color = colorWithColor(Qt::white);
    return color;
}

UIColorPtr UIColor::blackColor()
{
    static const auto color = colorWithColor(Qt::black);
    return color;
}

UIColorPtr UIColor::clearColor()
{
    static const auto color = colorWithColor(Qt::transparent);
    return color;
}

UIColorPtr UIColor::labelColor()
{
    static const auto color = fromPalette(QPalette::WindowText);
    return color;
}

UIColorPtr UIColor::secondaryLabelColor()
{
    static const auto color = fromPalette(QPalette::WindowText, 0.6);
    return color;
}

UIColorPtr UIColor::systemGrayColor()
{
    static const auto color = colorWithLightAndDark(QColor(142, 142, 147), QColor(99, 99, 102));
    return color;
}

UIColorPtr UIColor::systemRedColor()
{
    static const auto color = colorWithLightAndDark(QColor(215, 0, 21), QColor(255, 105, 97));
    return color;
}

UIColorPtr UIColor::systemBackgroundColor()
{
    static const auto color = fromPalette(QPalette::Base);
    return color;
}

UIColorPtr UIColor::secondarySystemBackgroundColor()
{
    static const auto color = fromPalette(QPalette::Window);
    return color;
}

UIColorPtr UIColor::tintColor()
{
    static const auto color = fromPalette(QPalette::Highlight);
    return color;
}

UIColorPtr UIColor::colorNamed(const NSString& name)
{
    // A name not in the table yields a null pointer, which callers must check before use.
    return namedColors().value(name);
}

void UIColor::registerNamedColor(const NSString& name, const QColor& light, const QColor& dark)
{
    // Registering a name again replaces its entry; a colour handed out earlier keeps its old pair.
    namedColors().insert(name, colorWithLightAndDark(light, dark));
}

bool UIColor::isDark(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so a grey window of 127 counts as dark and one of 128 as
    // light.
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor UIColor::resolvedColor() const
{
    return m_resolver(QGuiApplication::palette());
}
