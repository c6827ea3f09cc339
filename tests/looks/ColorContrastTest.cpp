#include "LooksTestSupport.h"

#include "ui/ColorContrast.h"
#include "ui/UIColor.h"

#include <QStyle>

namespace {

TEST(ColorContrast, measuresAsTheGuidelinesDo)
{
    EXPECT_NEAR(ColorContrast::ratio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(ColorContrast::ratio(Qt::white, Qt::white), 1.0, 0.01);
    // The guidelines' own example: #777777 on white is just below 4.5 to 1.
    EXPECT_NEAR(ColorContrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// Only a palette of (nearly) pure black and white asks for high contrast; Qt's own light
// palette, black on light grey, does not.
TEST(ColorContrast, knowsAHighContrastPaletteFromTheUsualOnes)
{
    EXPECT_TRUE(ColorContrast::isHighContrast(highContrastPalette(true)));
    EXPECT_TRUE(ColorContrast::isHighContrast(highContrastPalette(false)));
    EXPECT_FALSE(ColorContrast::isHighContrast(QApplication::style()->standardPalette()));
    QPalette breezeLike;
    breezeLike.setColor(QPalette::Window, QColor(0xef, 0xf0, 0xf1));
    breezeLike.setColor(QPalette::WindowText, QColor(0x23, 0x26, 0x29));
    EXPECT_FALSE(ColorContrast::isHighContrast(breezeLike));
}

struct ColourCase {
    const char* name;
    UIColorPtr (*colour)();
    bool dark;
    // Text by 7 to 1, the colours of marks and plates by 4.5 to 1.
    double least = 4.5;

    friend void PrintTo(const ColourCase& row, std::ostream* out) { *out << row.name; }
};

// A translucent colour as it shows over its ground.
QColor over(const QColor& colour, const QColor& ground)
{
    const double a = colour.alphaF();
    return QColor::fromRgbF(float(colour.redF() * a + ground.redF() * (1 - a)),
        float(colour.greenF() * a + ground.greenF() * (1 - a)),
        float(colour.blueF() * a + ground.blueF() * (1 - a)));
}

class HighContrastColour : public ::testing::TestWithParam<ColourCase> { };

// The app's own colours keep their hue on the usual palettes and stand out from the window on
// a high-contrast one.
TEST_P(HighContrastColour, standsOutFromTheWindow)
{
    const ColourCase& row = GetParam();
    const QPalette palette = highContrastPalette(row.dark);
    const QColor window = palette.color(QPalette::Window);
    const QColor shown = over(row.colour()->resolvedColor(palette), window);
    EXPECT_GE(ColorContrast::ratio(shown, window), row.least) << shown.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Colours, HighContrastColour,
    ::testing::Values(
        ColourCase { "grayOnWhite", [] { return UIColor::systemGrayColor(); }, false },
        ColourCase { "grayOnBlack", [] { return UIColor::systemGrayColor(); }, true },
        ColourCase { "redOnBlack", [] { return UIColor::systemRedColor(); }, true },
        ColourCase { "goldOnWhite",
            [] {
                return UIColor::colorWithLightAndDark(
                    QColor(0xE0, 0xA1, 0x00), QColor(0xFF, 0xC8, 0x2E));
            },
            false },
        ColourCase {
            "secondaryLabelOnWhite", [] { return UIColor::secondaryLabelColor(); }, false, 7 },
        ColourCase {
            "secondaryLabelOnBlack", [] { return UIColor::secondaryLabelColor(); }, true, 7 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HighContrastColours, theUsualPaletteKeepsTheColoursAsGiven)
{
    const QColor gold(0xE0, 0xA1, 0x00);
    const auto colour = UIColor::colorWithLightAndDark(gold, QColor(0xFF, 0xC8, 0x2E));
    EXPECT_EQ(colour->resolvedColor(QApplication::style()->standardPalette()), gold);
    EXPECT_NEAR(UIColor::secondaryLabelColor()
                    ->resolvedColor(QApplication::style()->standardPalette())
                    .alphaF(),
        0.6, 0.01);
}

} // namespace
