/*
 * Checks three things: how pictures load and compare, where a symbol's picture comes from, and how
 * an image view paints both. Symbol names go through UIImage::systemImageNamed or directly to
 * SystemSymbols, which answers with an icon of the desktop theme or with a drawing of its own.
 * Most results are judged by pixels: an icon or a view is rendered into a QImage and single
 * points, or the count of inked pixels, are compared. Icon theme, search paths and application
 * palette belong to the whole process, so tests that change them read the old values first.
 */
#include "UiCoreSupport.h"

#include "ui/SystemSymbols.h"
#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Every symbol name the application asks for.
const QStringList applicationSymbols { "star.fill", "star", "star.slash", "trash",
    "square.and.pencil", "photo", "square.and.arrow.up", "doc.on.doc", "plus", "sidebar.left",
    "macwindow", "camera", "chevron.left", "folder", "envelope", "printer", "doc.richtext" };

// Counts the pixels whose alpha is above 128 of 255, so a faint smoothed edge adds nothing. Colour
// plays no part, which lets one threshold serve for theme icons and drawings alike.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 128;
    return count;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    // QBuffer writes straight into bytes, so the encoded data is complete there once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(ImageTest, EqualityIsIdentity)
{
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    auto image = std::make_shared<UIImage>(pixels);
    auto twin = std::make_shared<UIImage>(pixels);
    std::shared_ptr<UIImage> holder = image;

    EXPECT_TRUE(image->isEqual(image.get()));
    EXPECT_TRUE(holder->isEqual(image.get()));
    // The twin has the same pixels but is another object, so a comparison by content would fail
    // here.
    EXPECT_FALSE(image->isEqual(twin.get()));
}

TEST(ImageTest, DataThatIsAnImageLoadsAndOtherDataGivesNone)
{
    // Unequal sides, so a swapped width and height would show in the size.
    QImage pixels(6, 3, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    auto image = UIImage::imageWithData(pngOf(pixels));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(6, 3));
    EXPECT_FALSE(image->isSymbol());

    EXPECT_FALSE(UIImage::imageWithData(QByteArray("certainly not an image")));
    EXPECT_FALSE(UIImage::imageWithData(QByteArray()));
    // Twenty bytes hold the 8-byte PNG signature, the length and type of the header chunk (4 + 4)
    // and the width (4). The data still looks like a PNG at its start but breaks off before the
    // height, so a check of the signature alone would not do.
    EXPECT_FALSE(UIImage::imageWithData(pngOf(pixels).left(20)));
}

TEST(ImageTest, AFileThatIsNoImageGivesNone)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("notes.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    // Closing flushes the text to disk. Otherwise the loader might meet an empty file and the test
    // would not be about wrong content.
    file.close();
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(file.fileName()));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(dir.filePath("missing.png")));
}

// One row of the parameterised suite; name also becomes the suffix of the test's name, so it may
// hold only letters, digits and underscores and must be unique.
struct ThemeCase {
    const char* name;
    bool systemThemes;
};

// GoogleTest finds this overload through the type's namespace and prints the row's name instead of
// its raw bytes.
void PrintTo(const ThemeCase& row, std::ostream* out)
{
    *out << row.name;
}

// Every symbol must draw something, whether the desktop's icon theme has it or not.
class SymbolImages : public ::testing::TestWithParam<ThemeCase> {
protected:
    void SetUp() override
    {
        savedTheme = QIcon::themeName();
        savedPaths = QIcon::themeSearchPaths();
        savedFallbackPaths = QIcon::fallbackSearchPaths();
        if (GetParam().systemThemes) {
            QIcon::setThemeSearchPaths({ "/usr/share/icons", "/usr/local/share/icons" });
            QIcon::setThemeName("Adwaita");
        } else {
            // The search path is a real but empty folder, and the fallback paths are cleared as
            // well, so no icon file can be found there and the symbols have to come from the
            // drawings.
            QIcon::setThemeSearchPaths({ emptyDir.path() });
            QIcon::setFallbackSearchPaths({});
            QIcon::setThemeName("kestrelpad-no-such-theme");
        }
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setFallbackSearchPaths(savedFallbackPaths);
        QIcon::setThemeName(savedTheme);
    }

    // Built with the fixture, before SetUp runs, and removed after TearDown, so the folder exists
    // for as long as the search path names it.
    QTemporaryDir emptyDir;
    QString savedTheme;
    QStringList savedPaths;
    QStringList savedFallbackPaths;
};

TEST_P(SymbolImages, EverySymbolTheApplicationUsesDrawsSomething)
{
    for (const QString& name : applicationSymbols) {
        SCOPED_TRACE(name.toStdString());
        auto image = UIImage::systemImageNamed(name);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->isSymbol());
        EXPECT_FALSE(image->icon().isNull());
        for (const int side : { 16, 32 }) {
            const QImage drawn = image->pixmap(QSize(side, side)).toImage();
            ASSERT_FALSE(drawn.isNull());
            // The bound is a fortieth of the area in whole numbers: 256 / 40 gives 6 and 1024 / 40
            // gives 25, so at least 7 or 26 inked pixels are needed. That is low enough for thin
            // outlines and still rules out an empty picture.
            EXPECT_GT(inkedPixels(drawn), side * side / 40) << side;
        }
        EXPECT_FALSE(image->pixmap(QSize(16, 16), 2).isNull());
    }
}

TEST_P(SymbolImages, AnUnknownSymbolNameGivesNone)
{
    EXPECT_FALSE(UIImage::systemImageNamed("no.such.symbol"));
    EXPECT_FALSE(UIImage::systemImageNamed(""));
}

// These tests run as Themes/SymbolImages, with the row's name at the end, and so stay apart from
// the plain SymbolImages tests below.
INSTANTIATE_TEST_SUITE_P(Themes, SymbolImages,
    ::testing::Values(
        ThemeCase { "WithoutIconTheme", false }, ThemeCase { "WithSystemThemes", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolImages, AThemeThatHasTheIconIsPreferredOverOurDrawing)
{
    const QString savedTheme = QIcon::themeName();
    const QStringList savedPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({ "/usr/share/icons" });
    QIcon::setThemeName("Adwaita");
    if (!QIcon::hasThemeIcon("image-x-generic-symbolic"))
        GTEST_SKIP() << "the Adwaita icon theme is not installed";

    // Adwaita's symbolic icons are SVG files, which Qt SVG draws.
    EXPECT_EQ(SystemSymbols::icon("photo").name(), QStringLiteral("image-x-generic-symbolic"));
    EXPECT_EQ(SystemSymbols::icon("plus").name(), QStringLiteral("list-add-symbolic"));
    // The back button's arrow is symbolic like the others, not the theme's coloured picture.
    EXPECT_EQ(SystemSymbols::icon("chevron.left").name(), QStringLiteral("go-previous-symbolic"));
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setThemeName(savedTheme);
}

// Our drawings should be distinct pictures, not one placeholder for every name.
TEST(SymbolImages, OurDrawingsDifferFromOneAnother)
{
    // Maps the pixels of a drawing to the symbol that produced them, so a failure can name both
    // lookalikes.
    QHash<QByteArray, QString> seen;
    for (const QString& name : applicationSymbols) {
        const QIcon icon = SystemSymbols::drawnIcon(name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        const QImage drawn
            = icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        // This constructor copies the pixels. The key must own them, because drawn is gone at the
        // end of each round.
        const QByteArray bytes(
            reinterpret_cast<const char*>(drawn.constBits()), drawn.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes))
            << name.toStdString() << " looks like " << seen.value(bytes).toStdString();
        seen.insert(bytes, name);
    }
    EXPECT_TRUE(SystemSymbols::symbolNames().contains("star.slash"));
}

// Samples the centre of the plus, where its strokes cross, so the pixel has the full text colour
// and no smoothed edge.
TEST(SymbolImages, ADisabledDrawingUsesTheDisabledTextColour)
{
    const QIcon icon = SystemSymbols::drawnIcon("plus");
    const QImage normal = icon.pixmap(QSize(24, 24), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled).toImage();
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(normal.pixelColor(12, 12).rgb(),
        palette.color(QPalette::Active, QPalette::WindowText).rgb());
    EXPECT_EQ(disabled.pixelColor(12, 12).rgb(),
        palette.color(QPalette::Disabled, QPalette::WindowText).rgb());
}

// A name is looked up in the theme once; another theme looks it up again.
TEST(SymbolImages, ANameIsLookedUpOnceUntilTheThemeChanges)
{
    const QString savedTheme = QIcon::themeName();
    const QStringList savedPaths = QIcon::themeSearchPaths();
    const QStringList savedFallbackPaths = QIcon::fallbackSearchPaths();
    QIcon::setThemeSearchPaths({ "/usr/share/icons" });
    QIcon::setThemeName("Adwaita");
    if (!QIcon::hasThemeIcon("list-add-symbolic"))
        GTEST_SKIP() << "the Adwaita icon theme is not installed";

    const QIcon fromTheme = SystemSymbols::icon("plus");
    EXPECT_EQ(fromTheme.name(), QStringLiteral("list-add-symbolic"));
    // Copies of a QIcon share their cache key while a newly built one gets another, so equal keys
    // show that the second request did not build the icon again.
    EXPECT_EQ(SystemSymbols::icon("plus").cacheKey(), fromTheme.cacheKey());
    EXPECT_EQ(UIImage::systemImageNamed("plus")->icon().cacheKey(), fromTheme.cacheKey());

    QTemporaryDir emptyDir;
    QIcon::setThemeSearchPaths({ emptyDir.path() });
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName("kestrelpad-no-such-theme");
    const QIcon drawn = SystemSymbols::icon("plus");
    // A drawing carries no theme name, which tells it from an icon that was kept from the earlier
    // theme.
    EXPECT_TRUE(drawn.name().isEmpty()) << drawn.name().toStdString();
    EXPECT_GT(inkedPixels(drawn.pixmap(QSize(24, 24)).toImage()), 24 * 24 / 40);

    QIcon::setThemeSearchPaths({ "/usr/share/icons" });
    QIcon::setThemeName("Adwaita");
    EXPECT_EQ(SystemSymbols::icon("plus").name(), QStringLiteral("list-add-symbolic"));
    QIcon::setThemeSearchPaths(savedPaths);
    QIcon::setFallbackSearchPaths(savedFallbackPaths);
    QIcon::setThemeName(savedTheme);
}

// A drawing made once in a palette is not shown again in another: light, dark and back.
TEST(SymbolImages, ADrawingTakesTheTextColourOfTheCurrentPalette)
{
    const QPalette saved = QGuiApplication::palette();
    // Fetched once, before the palette changes, so this one icon must pick its colour when a
    // pixmap is requested and not when it is created.
    const QIcon icon = SystemSymbols::drawnIcon("plus");
    for (const auto& [name, palette] : { std::pair { "light", lightPalette() },
             std::pair { "dark", darkPalette() }, std::pair { "light again", lightPalette() } }) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        for (const qreal ratio : { 1.0, 2.0 }) {
            const QImage drawn = icon.pixmap(QSize(24, 24), ratio).toImage();
            // The centre is taken from the image itself, since the ratio changes its size: 24
            // points at ratio 2 give 48 pixels and the centre 24.
            EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).rgb(),
                palette.color(QPalette::Active, QPalette::WindowText).rgb())
                << ratio;
        }
    }
    QApplication::setPalette(saved);
}

using ImageViewTest = GuiTest;

// GuiTest fails a test that leaves a top-level widget behind, so the views are held by local
// pointers that let go before TearDown looks.
TEST_F(ImageViewTest, AnImageFillsTheViewCroppingWhatDoesNotFit)
{
    // Red left half, blue right half, twice as wide as high.
    QImage pixels(200, 100, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    // The painter is a temporary that ends with this statement, so it has let go of the pixels
    // before they are handed to the image.
    QPainter(&pixels).fillRect(100, 0, 100, 100, Qt::blue);
    auto view = UIImageView::initWithImage(std::make_shared<UIImage>(pixels));
    view->widget()->resize(50, 50);

    const QImage shown = renderAt(view->widget(), 1);
    // The square view shows the middle of the image: red on the left, blue on the right.
    EXPECT_EQ(shown.pixelColor(5, 25), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(44, 25), QColor(Qt::blue));
    // Filling scales 200 x 100 by one half to 100 x 50 and cuts 25 from each side. Fitting the
    // whole image would give 50 x 25 and leave this row near the top transparent.
    EXPECT_EQ(shown.pixelColor(25, 2).alpha(), 255);
}

TEST_F(ImageViewTest, ASymbolIsDrawnInTheTintColourAndFollowsItsChanges)
{
    auto view = UIImageView::initWithImage(UIImage::systemImageNamed("star.fill"));
    view->widget()->resize(32, 32);
    view->setTintColor(UIColor::colorWithColor(QColor(0, 160, 0)));

    QImage shown = renderAt(view->widget(), 1);
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(0, 160, 0));

    auto container = std::make_shared<UIView>();
    container->setTintColor(UIColor::colorWithColor(QColor(200, 0, 0)));
    container->addSubview(view);
    // Without a tint of its own the view takes that of the container it was added to.
    view->setTintColor(nullptr);
    shown = renderAt(view->widget(), 2);
    // At ratio 2 the 32-point view renders as 64 pixels, so its centre moves from 16 to 32.
    EXPECT_EQ(shown.pixelColor(32, 32), QColor(200, 0, 0));

    view->setHighlighted(true);
    shown = renderAt(view->widget(), 1);
    // Highlighting overrides the inherited tint. QColor::rgb leaves alpha out of the comparison.
    EXPECT_EQ(shown.pixelColor(16, 16).rgb(),
        view->widget()->palette().color(QPalette::HighlightedText).rgb());
}

TEST_F(ImageViewTest, WithoutAnImageNothingIsDrawnAndTheBackgroundShows)
{
    auto view = std::make_shared<UIImageView>();
    view->widget()->resize(20, 20);
    view->setBackgroundColor(UIColor::colorWithColor(QColor(10, 20, 30)));
    EXPECT_EQ(renderAt(view->widget(), 1).pixelColor(10, 10), QColor(10, 20, 30));

    // Setting an image and clearing it again must leave nothing of the symbol behind; the centre
    // sampled next is where a plus would have ink.
    view->setImage(UIImage::systemImageNamed("plus"));
    view->setImage(nullptr);
    EXPECT_EQ(renderAt(view->widget(), 1).pixelColor(10, 10), QColor(10, 20, 30));
}

TEST_F(ImageViewTest, TheBorderLiesOverTheImage)
{
    QImage pixels(10, 10, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    auto view = UIImageView::initWithImage(std::make_shared<UIImage>(pixels));
    view->widget()->resize(20, 20);
    view->layer().setBorderColor(UIColor::colorWithColor(QColor(255, 0, 0)));
    view->layer().setBorderWidth(1);

    const QImage shown = renderAt(view->widget(), 1);
    // The 10 x 10 image is scaled to cover the whole 20 x 20 view, so its blue would reach column
    // 0 if the border were painted first.
    EXPECT_EQ(shown.pixelColor(0, 10), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::blue));
}

} // namespace
