/*
 * Checks that system colours follow a palette and that named colours resolve to their light or
 * dark value. The SystemColors tests run once with the light and once with the dark application
 * palette and compare each resolved colour with a role of that palette. The named colour tests
 * register their own entries first and then look them up.
 */
#include "UiCoreSupport.h"

#include "ui/UIColor.h"

namespace {

struct PaletteCase {
    const char* name;
    // A function instead of a finished palette, so the palette is built when a test runs and not
    // when the rows are registered.
    QPalette (*palette)();
    bool dark;
};

void PrintTo(const PaletteCase& row, std::ostream* out)
{
    *out << row.name;
}

class SystemColors : public ::testing::TestWithParam<PaletteCase> {
protected:
    // As a member it is constructed before SetUp() replaces the palette and destroyed after the
    // test body is done.
    PaletteScope paletteScope;
    void SetUp() override { setApplicationPalette(GetParam().palette()); }
    // Reads the palette of the row, not the application's, so the expected value does not depend
    // on the setting under test.
    QColor role(QPalette::ColorRole role) const { return GetParam().palette().color(role); }
};

TEST_P(SystemColors, WhiteAndBlackNeverChange)
{
    EXPECT_EQ(UIColor::whiteColor()->resolvedColor(), QColor(Qt::white));
    EXPECT_EQ(UIColor::blackColor()->resolvedColor(), QColor(Qt::black));
    // Only alpha matters for a clear colour.
    EXPECT_EQ(UIColor::clearColor()->resolvedColor().alpha(), 0);
}

TEST_P(SystemColors, FollowTheApplicationPalette)
{
    EXPECT_EQ(UIColor::isDark(QApplication::palette()), GetParam().dark);
    EXPECT_EQ(UIColor::labelColor()->resolvedColor(), role(QPalette::WindowText));
    EXPECT_EQ(UIColor::secondarySystemBackgroundColor()->resolvedColor(), role(QPalette::Window));
    EXPECT_EQ(UIColor::systemBackgroundColor()->resolvedColor(), role(QPalette::Base));
    EXPECT_EQ(UIColor::tintColor()->resolvedColor(), role(QPalette::Highlight));

    // The secondary label is the label colour, fainter.
    const QColor secondary = UIColor::secondaryLabelColor()->resolvedColor();
    // QColor::rgb() leaves the alpha out, so this compares the hue alone and the fading is checked
    // separately below.
    EXPECT_EQ(secondary.rgb(), role(QPalette::WindowText).rgb());
    EXPECT_GT(secondary.alpha(), 0);
    EXPECT_LT(secondary.alpha(), 255);

    // Grey reads on the background of either palette, so it darkens in the dark one.
    const QColor gray = UIColor::systemGrayColor()->resolvedColor();
    EXPECT_EQ(gray.red(), gray.green());
    // Lightness runs from 0 to 255. The difference is taken without its sign because the grey is
    // darker than one background and lighter than the other.
    EXPECT_GT(std::abs(gray.lightness() - role(QPalette::Window).lightness()), 40);
}

TEST_P(SystemColors, ResolveAgainstAGivenPaletteRatherThanTheApplicationOne)
{
    // The opposite of the application palette, so a colour that ignored its argument would resolve
    // to the wrong value.
    const QPalette other = GetParam().dark ? lightPalette() : darkPalette();
    EXPECT_EQ(UIColor::labelColor()->resolvedColor(other), other.color(QPalette::WindowText));
    EXPECT_EQ(UIColor::secondarySystemBackgroundColor()->resolvedColor(other),
        other.color(QPalette::Window));
    EXPECT_NE(UIColor::systemGrayColor()->resolvedColor(other),
        UIColor::systemGrayColor()->resolvedColor());
}

INSTANTIATE_TEST_SUITE_P(Desktop, SystemColors,
    ::testing::Values(
        PaletteCase { "Light", &lightPalette, false }, PaletteCase { "Dark", &darkPalette, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NamedColors, ARegisteredNameHasItsLightAndDarkValuesAndAnUnknownNameHasNone)
{
    UIColor::registerNamedColor(
        QStringLiteral("TestAccent"), QColor(10, 20, 30), QColor(200, 210, 220));

    const UIColorPtr accent = UIColor::colorNamed(QStringLiteral("TestAccent"));
    ASSERT_TRUE(accent);
    EXPECT_EQ(accent->resolvedColor(lightPalette()), QColor(10, 20, 30));
    EXPECT_EQ(accent->resolvedColor(darkPalette()), QColor(200, 210, 220));
    EXPECT_FALSE(UIColor::colorNamed(QStringLiteral("NoSuchColor")));
    // Names are case sensitive.
    EXPECT_FALSE(UIColor::colorNamed(QStringLiteral("testaccent")));
}

TEST(NamedColors, LookingUpTwiceGivesTheSameColour)
{
    UIColor::registerNamedColor(QStringLiteral("TestSame"), Qt::red, Qt::blue);
    // Compares what the two lookups return, without resolving either to a QColor.
    EXPECT_EQ(UIColor::colorNamed(QStringLiteral("TestSame")),
        UIColor::colorNamed(QStringLiteral("TestSame")));
}

} // namespace
