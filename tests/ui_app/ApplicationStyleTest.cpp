/*
 * Checks the application's proxy style against the Fusion style it wraps, mostly by comparing
 * rendered pixels. The icon tests expect drawn symbols for the toolbar extension buttons and the
 * base style's icons elsewhere. The toolbar tests grab a window under both styles and expect equal
 * images, while a recording paint device tells how the toolbar is painted, which pixels cannot
 * show. The fixture installs the style over a fresh Fusion before a test, so baseStyle() gives the
 * reference to compare with.
 */
#include "support/Eventually.h"

#include "ui/ApplicationStyle.h"
#include "ui/SystemSymbols.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// The application's style over Fusion, as the program runs offscreen; each test ends on plain
// Fusion again.
class ApplicationStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fusion must be in place before install(), which wraps the style the application has at
        // that moment.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ApplicationStyle::install();
    }

    void TearDown() override
    {
        // The application owns its style and deletes the old one here, so style pointers taken in
        // a test must not be kept beyond it.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    static QImage imageOf(const QIcon& icon)
    {
        // QImage's comparison also looks at the pixel format, so both sides are brought to the
        // same one.
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(ApplicationStyleTest, IsPutOverTheApplicationsStyleOnce)
{
    QStyle* installed = QApplication::style();
    ASSERT_NE(dynamic_cast<ApplicationStyle*>(installed), nullptr);
    ApplicationStyle::install();
    // A second wrapping would put a new object in place, so the same pointer shows that the
    // repeated call changed nothing.
    EXPECT_EQ(QApplication::style(), installed);
    EXPECT_EQ(static_cast<QProxyStyle*>(installed)->baseStyle()->name(), QStringLiteral("fusion"));
}

// One standard icon asked for in one layout direction, with the name of the symbol expected to be
// drawn for it.
struct ExtensionIconCase {
    QStyle::StandardPixmap icon;
    Qt::LayoutDirection direction;
    const char* symbol;

    friend void PrintTo(const ExtensionIconCase& row, std::ostream* out)
    {
        *out << std::string(row.symbol).replace(row.symbol ? 7 : 0, 1, "_")
             << (row.direction == Qt::RightToLeft ? "_rtl" : "_ltr");
    }
};

class ExtensionIconTest : public ApplicationStyleTest,
                          public ::testing::WithParamInterface<ExtensionIconCase> { };

// The extension buttons point the way the bar's items run on.
TEST_P(ExtensionIconTest, IsOurDrawingForTheLayoutDirection)
{
    const ExtensionIconCase& row = GetParam();
    // The direction reaches the style through this option alone, as no widget is passed along.
    QStyleOption option;
    option.direction = row.direction;
    const QIcon icon = QApplication::style()->standardIcon(row.icon, &option);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(imageOf(icon), imageOf(SystemSymbols::drawnIcon(row.symbol)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExtensionIconTest,
    ::testing::Values(
        ExtensionIconCase { QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight,
            "chevron.right.2" },
        ExtensionIconCase { QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft,
            "chevron.left.2" },
        ExtensionIconCase { QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight,
            "chevron.down.2" }));

// Other standard icons are the base style's.
TEST_F(ApplicationStyleTest, OtherStandardIconsAreTheBaseStyles)
{
    const auto* proxy = static_cast<QProxyStyle*>(QApplication::style());
    for (const auto icon : { QStyle::SP_DialogOkButton, QStyle::SP_ArrowBack }) {
        // Compared as images, because QIcon has no equality of its own.
        EXPECT_EQ(imageOf(proxy->standardIcon(icon)), imageOf(proxy->baseStyle()->standardIcon(icon)));
    }
}

// A menu bar too narrow for its menus shows the rest behind its extension button, with our
// double chevron painted on it.
TEST_F(ApplicationStyleTest, ANarrowMenuBarShowsItsExtensionButtonWithTheChevrons)
{
    QMainWindow window;
    for (const char* title : { "File", "Edit", "View", "Go", "Window", "Help", "Format" })
        window.menuBar()->addMenu(QString::fromLatin1(title) + QStringLiteral(" Menu"));
    // Seven titles do not fit into 160 pixels, which forces the extension button to appear.
    window.resize(160, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // This is the object name Qt itself gives the button inside a menu bar.
    auto* extension = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_EVENTUALLY(extension->isVisible());
    EXPECT_EQ(imageOf(extension->icon()), imageOf(SystemSymbols::drawnIcon("chevron.right.2")));
    const QImage shown = extension->grab().toImage();
    // The corner pixel stands for the button's background. A pixel counts as inked when its grey
    // is more than 60 below it: on a ground of 239, a grey of 178 counts and 179 does not. Ink
    // lighter than the ground would not be counted.
    const QRgb ground = shown.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            inked += qGray(shown.pixel(x, y)) + 60 < qGray(ground);
    }
    EXPECT_GT(inked, 8) << "the chevrons are painted on the button";
}

// Records what reaches a paint device, to tell pen lines from fills.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating operations and turning them into other
    // primitives before they are counted.
    RecordingEngine()
        : QPaintEngine(AllFeatures)
    { }

    // QPainter becomes active only if this succeeds; otherwise nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++fills; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        ++fills;
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++fills; }
    // Adds the number of lines, not of calls, since one call can carry several. Integer and
    // floating-point lines arrive through separate overloads, so both count.
    void drawLines(const QLine*, int count) override { lines += count; }
    void drawLines(const QLineF*, int count) override { lines += count; }
    void drawRects(const QRect*, int count) override { fills += count; }
    void drawRects(const QRectF*, int count) override { fills += count; }
    Type type() const override { return User; }

    int lines = 0;
    int fills = 0;
};

// A paint device without pixels, which hands its painter the counting engine and answers the size
// and resolution queries made while painting.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const but has to return a pointer through which the counts
    // change.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 200;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This metric is the pixel ratio multiplied by Qt's fixed scale, so for a ratio of 1
            // it equals the scale itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

// Toolbars of a window, each painted by the application's style and by Fusion alone.
struct ToolBarLook {
    const char* name;
    Qt::ToolBarArea area;
    bool secondLine;
    bool dark;

    friend void PrintTo(const ToolBarLook& row, std::ostream* out) { *out << row.name; }
};

class ToolBarLookTest : public ApplicationStyleTest,
                        public ::testing::WithParamInterface<ToolBarLook> {
protected:
    void SetUp() override
    {
        // The style has to be installed before the window is shown and painted.
        ApplicationStyleTest::SetUp();
        if (GetParam().dark) {
            QPalette palette = QApplication::palette();
            // Set on the window, from which the toolbars inherit it.
            palette.setColor(QPalette::Window, QColor(40, 42, 48));
            window.setPalette(palette);
        }
        for (QToolBar* bar : { first, second }) {
            bar->addAction(QStringLiteral("Add"));
            bar->addAction(QStringLiteral("Share"));
        }
        window.addToolBar(GetParam().area, first);
        // A break goes after the bars already in the area, so it has to be added between the two
        // to push the second onto its own line.
        if (GetParam().secondLine)
            window.addToolBarBreak(GetParam().area);
        window.addToolBar(GetParam().area, second);
        window.setCentralWidget(new QWidget);
        window.resize(640, 400);
        window.show();
    }

    QMainWindow window;
    // Created without a parent; addToolBar() hands both bars to the window, which then deletes
    // them.
    QToolBar* first = new QToolBar;
    QToolBar* second = new QToolBar;
};

TEST_P(ToolBarLookTest, IsFusionsPixelForPixel)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage ours = window.grab().toImage();
    auto* proxy = static_cast<QProxyStyle*>(QApplication::style());
    // Just the bars change style. A widget's style does not pass to its children, so the window
    // and the tool buttons look the same in both grabs, and a difference can only come from the
    // bars' own painting. setStyle() does not take ownership, so the base style stays with the
    // proxy.
    for (QToolBar* bar : { first, second })
        bar->setStyle(proxy->baseStyle());
    const QImage fusions = window.grab().toImage();
    EXPECT_EQ(ours, fusions);
}

INSTANTIATE_TEST_SUITE_P(Bars, ToolBarLookTest,
    ::testing::Values(ToolBarLook { "topOneLine", Qt::TopToolBarArea, false, false },
        ToolBarLook { "topTwoLines", Qt::TopToolBarArea, true, false },
        ToolBarLook { "topDark", Qt::TopToolBarArea, false, true },
        ToolBarLook { "bottom", Qt::BottomToolBarArea, true, false },
        ToolBarLook { "left", Qt::LeftToolBarArea, false, false }),
    [](const auto& info) { return std::string(info.param.name); });

// The window's toolbar is filled, never stroked: the raster engine blends translucent pen lines
// on threads it starts for them. Fusion itself strokes its edges.
TEST_F(ApplicationStyleTest, AWindowsToolBarEdgeIsFilledNotStroked)
{
    QMainWindow window;
    auto* bar = new QToolBar;
    window.addToolBar(Qt::TopToolBarArea, bar);
    QStyleOptionToolBar option;
    // Fills the rectangle and state from the bar as well, so the values below must be set after
    // it.
    option.initFrom(bar);
    option.rect = QRect(0, 0, 200, 40);
    option.state |= QStyle::State_Horizontal;
    option.toolBarArea = Qt::TopToolBarArea;
    option.positionOfLine = QStyleOptionToolBar::OnlyOne;
    const auto record = [&](const QStyle* style) {
        // A new device per call starts the counts at zero. It is declared before the painter so
        // that it outlives it.
        RecordingDevice device;
        QPainter painter(&device);
        style->drawControl(QStyle::CE_ToolBar, &option, &painter, bar);
        return std::pair(device.engine.lines, device.engine.fills);
    };
    const auto [lines, fills] = record(QApplication::style());
    EXPECT_EQ(lines, 0);
    EXPECT_GE(fills, 4);
    // The counter-check: Fusion's lines do reach the recorder, so the zero above is not just a
    // recorder that misses them.
    EXPECT_GT(record(static_cast<QProxyStyle*>(QApplication::style())->baseStyle()).first, 0);
}

} // namespace
