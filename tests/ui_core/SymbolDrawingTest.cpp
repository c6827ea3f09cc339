/*
 * Paints every name that SystemSymbols lists at pixel ratios 1 and 2 and judges the result by
 * counting pixels by alpha and colour. The SymbolDrawing fixture hides the icon themes and sets an
 * unusual text colour, both application-wide settings, and puts them back afterwards. The same
 * check then serves for the bare icon, coloured by the palette, and for an image view, coloured by
 * its tint. Two further tests compare the edges at both ratios and try names that must give no
 * icon.
 */
#include "UiCoreSupport.h"

#include "ui/SystemSymbols.h"
#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <vector>

namespace {

struct DrawingCase {
    QString name;
    qreal ratio;
};

// Also supplies the test names, where dots are not allowed: "star.fill" at ratio 2 becomes
// "star_fill_at2x". The name is copied first because replace() changes the string in place.
void PrintTo(const DrawingCase& row, std::ostream* out)
{
    *out << QString(row.name).replace('.', '_').toStdString() << "_at" << row.ratio << "x";
}

// Runs while GoogleTest registers the tests, before any fixture exists, so the list cannot depend
// on what SetUp() does.
std::vector<DrawingCase> everyDrawing()
{
    std::vector<DrawingCase> cases;
    for (const QString& name : SystemSymbols::symbolNames()) {
        for (const qreal ratio : { 1.0, 2.0 })
            cases.push_back({ name, ratio });
    }
    return cases;
}

// How a symbol's pixels are painted, against the colour it was asked for.
struct Coverage {
    // Opaque, partial and clear split the image between them and add up to its area. Solid
    // overlaps the first two, and otherColour counts a part of solid.
    int opaque = 0;
    int partial = 0;
    int clear = 0;
    int solid = 0; // at least half covered
    int otherColour = 0;
};

// Leaves room for the rounding of premultiplied storage: a channel of 190 at alpha 128 is stored
// as 95 and comes back as 189.
bool near(int lhs, int rhs)
{
    return std::abs(lhs - rhs) <= 3;
}

Coverage coverageOf(const QImage& image, const QColor& ink)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    Coverage coverage;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor pixel = pixels.pixelColor(x, y);
            if (pixel.alpha() == 0) {
                ++coverage.clear;
                continue;
            }
            // The conditional picks which counter to increment. A pixel with alpha 128 to 254
            // lands in partial here and in solid below.
            ++(pixel.alpha() == 255 ? coverage.opaque : coverage.partial);
            if (pixel.alpha() < 128)
                continue; // faint edge pixels lose precision to premultiplied alpha
            ++coverage.solid;
            if (!(near(pixel.red(), ink.red()) && near(pixel.green(), ink.green())
                    && near(pixel.blue(), ink.blue())))
                ++coverage.otherColour;
        }
    }
    return coverage;
}

// The view's own pixels, without the window background a top-level widget gets.
QImage viewPixels(QWidget* widget, qreal ratio)
{
    // The image is sized in device pixels, while the ratio set on it keeps painting in widget
    // coordinates: a 24 by 24 view at ratio 2 fills 48 by 48 pixels.
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Our drawings alone: no icon theme, and a text colour no theme icon has.
class SymbolDrawing : public GuiTest, public ::testing::WithParamInterface<DrawingCase> {
protected:
    void SetUp() override
    {
        // Starts from the saved palette so that only the text colour differs.
        QPalette palette = savedPalette;
        palette.setColor(QPalette::Active, QPalette::WindowText, ink);
        QApplication::setPalette(palette);
        // An empty directory, no fallback paths and a theme name that matches nothing together
        // keep desktop icons out.
        QIcon::setThemeSearchPaths({ emptyDir.path() });
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName("kestrelpad-no-such-theme");
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setFallbackSearchPaths(savedFallbackPaths);
        QIcon::setThemeName(savedTheme);
        QApplication::setPalette(savedPalette);
        GuiTest::TearDown();
    }

    // The checks every painted symbol passes, whoever coloured it.
    static void expectSymbolIn(const QImage& image, const QColor& colour)
    {
        const Coverage coverage = coverageOf(image, colour);
        // The limits grow with the image. At 24 by 24 the area is 576, so more than 14 pixels must
        // be solid and more than 192 clear; at 48 by 48 it is 57 and 768.
        const int area = image.width() * image.height();
        EXPECT_GT(coverage.solid, area / 40) << "the symbol is painted";
        EXPECT_GT(coverage.clear, area / 3) << "the ground stays transparent";
        EXPECT_EQ(coverage.otherColour, 0) << "every painted pixel has the colour asked for";
        for (const QPoint corner : { QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1) })
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
    }

    const QColor ink { 190, 40, 120 };
    // This and the members below are read while the fixture is constructed, before SetUp() changes
    // the settings, so TearDown() has the earlier values to put back.
    const QPalette savedPalette = QGuiApplication::palette();
    const QString savedTheme = QIcon::themeName();
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QStringList savedFallbackPaths = QIcon::fallbackSearchPaths();
    QTemporaryDir emptyDir;
};

TEST_P(SymbolDrawing, IsPaintedInTheTextColourOnATransparentGround)
{
    const auto& [name, ratio] = GetParam();
    const QIcon icon = SystemSymbols::drawnIcon(name);
    ASSERT_FALSE(icon.isNull());
    const QPixmap pixmap = icon.pixmap(QSize(24, 24), ratio);
    // The size asked for is in logical pixels, so ratio 2 must give 48 by 48.
    ASSERT_EQ(pixmap.size(), QSize(24, 24) * ratio);
    EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    expectSymbolIn(pixmap.toImage(), ink);
}

TEST_P(SymbolDrawing, AnImageViewShowsItInItsTintColour)
{
    const auto& [name, ratio] = GetParam();
    // Differs from ink, so a view that painted with the palette's text colour would fail.
    const QColor tint(0, 120, 200);
    auto view = UIImageView::initWithImage(UIImage::systemImageNamed(name));
    view->setTintColor(UIColor::colorWithColor(tint));
    view->widget()->resize(24, 24);
    expectSymbolIn(viewPixels(view->widget(), ratio), tint);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SymbolDrawing, ::testing::ValuesIn(everyDrawing()), [](const auto& info) {
        std::ostringstream name;
        PrintTo(info.param, &name);
        return name.str();
    });

// Drawn anew for the pixel ratio, not enlarged: at 2x the strokes are twice as many pixels
// wide with edges as thin as at 1x, so fewer of the painted pixels are partly covered.
TEST(SymbolDrawings, AreSharpAtTwiceThePixelRatio)
{
    // Only feeds the otherColour count, which this test does not read; the comparison rests on
    // partial and opaque.
    const QColor ink = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    for (const QString& name : SystemSymbols::symbolNames()) {
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = SystemSymbols::drawnIcon(name);
        const Coverage single = coverageOf(icon.pixmap(QSize(24, 24), 1).toImage(), ink);
        const Coverage twice = coverageOf(icon.pixmap(QSize(24, 24), 2).toImage(), ink);
        // The 1x drawing blown up smoothly to 48 by 48, which is what a merely enlarged symbol
        // would look like.
        const Coverage enlarged
            = coverageOf(icon.pixmap(QSize(24, 24), 1)
                             .toImage()
                             .scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                ink);
        // The share of partly covered pixels among all painted ones. A blank drawing gives 0 / 0,
        // which is NaN, and a comparison with NaN is false, so the checks below fail for it too.
        const auto edgeShare = [](const Coverage& coverage) {
            return double(coverage.partial) / (coverage.partial + coverage.opaque);
        };
        EXPECT_LT(edgeShare(twice), edgeShare(single));
        EXPECT_LT(edgeShare(twice), edgeShare(enlarged));
    }
}

TEST(SymbolDrawings, OnlyKnownNamesGiveAnIcon)
{
    // Near misses of real names: other letter case, a file suffix, a trailing space and paths to a
    // file. The lookup has to match a name exactly and must not treat it as a path.
    for (const QString name : { "", "no.such.symbol", "Star.Fill", "star.fill.svg", "star.fill ",
             "../symbols/plus", ":/platform/symbols/plus.svg" }) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(SystemSymbols::drawnIcon(name).isNull());
        EXPECT_TRUE(SystemSymbols::icon(name).isNull());
        EXPECT_FALSE(UIImage::systemImageNamed(name));
        EXPECT_FALSE(SystemSymbols::symbolNames().contains(name));
    }
}

} // namespace
