/*
 * Grabs the application's widgets into PNG files for a look by eye, and checks chosen pixels and
 * positions on the way. The parameterised tests share one course: set the Fusion style and perhaps
 * the dark palette, fill the shared DataService with the same journal, open a window, wait for it,
 * bring it into the wanted state, then grab and save. Style, palette and entries are
 * application-wide and are set before the window opens. Rows are addressed by number, so the tests
 * depend on the order and content of the journal. Most pixel checks are non-fatal, so an image is
 * still written for inspection when one of them fails.
 */
#include "app/AppTestSupport.h"
#include "app/ToolbarTestSupport.h"
#include "mac/TouchBarStrip.h"
#include "support/Pixels.h"

#include "ui/SwipeActionsWidget.h"
#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>
#include <QWheelEvent>

namespace {

// A photo-like picture: a sky over a hill, in the given colours.
UIImagePtr picture(QColor sky, QColor ground)
{
    // A new QImage has undefined pixels; the gradient fill below covers the whole of it before
    // anything else is drawn.
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 480);
    gradient.setColorAt(0, sky.lighter(140));
    gradient.setColorAt(1, sky);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    // The ellipse reaches from y 300 to 800 and past both sides of a 640 by 480 image, so only its
    // top shows, as a hill.
    painter.drawEllipse(QRect(-200, 300, 1100, 500));
    painter.setBrush(QColor(255, 240, 180));
    painter.drawEllipse(QRect(460, 60, 90, 90));
    return std::make_shared<UIImage>(image);
}

// Twelve entries in rising date order, the same on each run. Rows 2 and 5 are picked by number in
// the tests below, so inserting or moving a text changes what they show.
std::vector<Entry> journal()
{
    const QStringList texts = {
        "Started the new notebook. Resolved to write a little every day, even when nothing "
        "happens.",
        "Rain all morning. Finished the book about lighthouses; the last chapter was the best.",
        "Walked up to the ridge with Mara. The view over the valley was worth the climb.",
        "Quiet day at work. Fixed the heater in the studio at last.",
        "Market on the square: bought plums, a jar of honey and a blue bowl.",
        "Long call with my brother about the summer trip.",
        "First frost. The garden looks like it was dusted with sugar.",
        "Tried the bread recipe again, better crust this time.",
        "Concert in the old church, a cello and a piano.",
        "Sorted the photos from the coast.",
        "Slept badly; the wind rattled the windows all night.",
        "Picnic by the lake, the swans came right up to us.",
    };
    // A fixed start in UTC keeps the stored dates independent of the day and the time zone of the
    // run.
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 15), Qt::UTC);
    std::vector<Entry> entries;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        Entry entry = Entry::newEntry();
        // Each entry lies 3 days and 2437 seconds after the one before, so both day and time vary:
        // entry 0 is 2 March 08:15:00, entry 1 is 5 March 08:55:37, and entry 11 is 4 April
        // 15:41:47.
        entry.dateCreated = NSDate::dateWithTimeIntervalSince1970(
            double(start.addDays(i * 3).addSecs(i * 2437).toSecsSinceEpoch()));
        entry.log = texts[i];
        // Favourites are entries 2, 6 and 10; images go to 2, 5, 8 and 11. Entry 2 therefore has
        // both, and the others cover rows with one or neither.
        entry.isFavorite = i % 4 == 2;
        if (i % 3 == 2)
            entry.images = { picture(QColor(70, 130, 200), QColor(60, 140, 70)),
                picture(QColor(230, 150, 90), QColor(120, 90, 60)),
                picture(QColor(40, 60, 120), QColor(30, 80, 60)) };
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Sets the roles on top of a default palette; any role not named here keeps its default colour.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x28));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x8e));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x38));
    palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xb5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x45, 0x45, 0x48));
    palette.setColor(QPalette::Midlight, QColor(0x3a, 0x3a, 0x3d));
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x33));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x1a));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x38));
    palette.setColor(QPalette::ToolTipText, QColor(0xe8, 0xe8, 0xea));
    // Setting a role without a group sets it for all groups, so the dimmed Disabled colours must
    // come after the general ones or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x74));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x74));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x74));
    return palette;
}

// One look of the window. The name goes into both the file name and, without its hyphens, the
// test's name.
struct Shot {
    const char* name;
    bool collapsed;
    bool dark;
};

// GoogleTest finds this overload by argument lookup and prints the name in its messages instead of
// the struct's raw bytes.
void PrintTo(const Shot& row, std::ostream* out)
{
    *out << row.name;
}

class Screenshot : public AppWindowTest, public ::testing::WithParamInterface<Shot> { };

// Writes what a person would see into the screenshot folder, for a look by eye.
TEST_P(Screenshot, OfAWindowWithADozenEntries)
{
    const Shot shot = GetParam();
    // Fusion is drawn by Qt itself from the palette, so the colours checked below can be taken
    // from the widgets' palettes.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (shot.dark)
        QApplication::setPalette(darkPalette());
    DataService::shared().entries = journal();
    // Size restrictions are off before the window opens, because the collapsed looks must shrink
    // it to exactly 560 by 760.
    if (shot.collapsed)
        application->setWindowSceneFeatures({ .titlebar = true, .sizeRestrictions = false });
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (shot.collapsed) {
        window->resize(560, 760);
        // The window system may apply a resize later, so the size is polled before anything is
        // grabbed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(560, 760); }));
    }

    auto list = listOf(*scene);
    // Stays null in the collapsed looks, which select no row and therefore skip the highlight
    // check further down.
    std::shared_ptr<UITableViewCell> selected;
    if (!shot.collapsed) {
        // Row 5 is the sixth entry, the long call, which also has images for the editor to show.
        selected = list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0));
        ASSERT_TRUE(selected);
        QTest::mouseClick(
            selected->widget(), Qt::LeftButton, {}, selected->widget()->rect().center());
        ASSERT_EQ(editorOf(*scene)->entry()->log, DataService::shared().entries[5].log);
        // The editor must have changed as soon as the click returns, while the cell's selected
        // state is given time to follow.
        ASSERT_TRUE(QTest::qWaitFor([&] { return selected->isSelected(); }));
    }

    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    // mkpath also succeeds when the folder is already there, so repeated runs overwrite their
    // earlier images.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/window-%1.png").arg(shot.name);
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The grab is measured in device pixels: at a ratio of 2, a 560 by 760 window gives an image
    // of 1120 by 1520.
    EXPECT_EQ(image.size(), window->size() * image.devicePixelRatio());
    EXPECT_TRUE(showsMoreThanOneColour(image));
    if (selected) {
        // The selected row lies on the selection colour, at its leading edge beside the texts.
        const QWidget* row = selected->widget();
        EXPECT_EQ(pixelAt(image, window, row, QPoint(9, row->height() / 2)),
            colourName(row->palette().color(QPalette::Highlight)));
    }
    // The format follows from the .png suffix.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, Screenshot,
    ::testing::Values(Shot { "expanded-light", false, false },
        Shot { "expanded-dark", false, true }, Shot { "collapsed-light", true, false },
        Shot { "collapsed-dark", true, true }),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "expanded-light" becomes "expandedlight"; the image file keeps the hyphen.
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

// Serves both the toolbar and the Touch Bar tests, which differ only in the palette from run to
// run.
struct ToolbarShot {
    const char* name;
    bool dark;
};

void PrintTo(const ToolbarShot& row, std::ostream* out)
{
    *out << row.name;
}

class ToolbarScreenshot : public AppWindowTest,
                          public ::testing::WithParamInterface<ToolbarShot> { };

// The toolbar with every item, and its customisation palette, for a look by eye.
TEST_P(ToolbarScreenshot, OfTheToolbarAndItsCustomizationPalette)
{
    const ToolbarShot shot = GetParam();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (shot.dark)
        QApplication::setPalette(darkPalette());
    DataService::shared().entries = journal();
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const ShownToolbar shown = ShownToolbar::of(*scene);
    // A known configuration, so the three buttons looked up below are present whatever was set
    // before; the flexible space pushes the share item to the far end.
    shown.toolbar->setConfiguration(
        { "AddEntry", "DeleteEntry", NSToolbarFlexibleSpaceItemIdentifier(), "ShareEntry" });
    ToolbarCustomizationPalette* palette = shown.openPaletteFromContextMenu();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));

    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* identifier : { "AddEntry", "DeleteEntry", "ShareEntry" }) {
        // Each button shows its icon and label, not a flat face.
        QToolButton* button = shown.button(identifier);
        ASSERT_TRUE(button) << identifier;
        EXPECT_TRUE(showsMoreThanOneColour(button->grab().toImage())) << identifier;
    }
    // Both grabs are taken while the palette is open, and it is closed only after they are saved.
    const QImage bar = shown.bar()->grab().toImage();
    const QImage paletteImage = palette->grab().toImage();
    EXPECT_TRUE(showsMoreThanOneColour(paletteImage));
    EXPECT_TRUE(bar.save(folder + QStringLiteral("/toolbar-%1.png").arg(shot.name)));
    EXPECT_TRUE(
        paletteImage.save(folder + QStringLiteral("/toolbar-palette-%1.png").arg(shot.name)));
    palette->close();
}

// These names have no hyphens, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(Looks, ToolbarScreenshot,
    ::testing::Values(ToolbarShot { "light", false }, ToolbarShot { "dark", true }),
    [](const auto& info) { return std::string(info.param.name); });

class TouchBarScreenshot : public AppWindowTest,
                           public ::testing::WithParamInterface<ToolbarShot> { };

// The Touch Bar strip of the list, for a look by eye.
TEST_P(TouchBarScreenshot, OfTheListsTouchBar)
{
    const ToolbarShot shot = GetParam();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (shot.dark)
        QApplication::setPalette(darkPalette());
    DataService::shared().entries = journal();
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    // Waits for an active window, not just an exposed one, because the strip is looked up through
    // the scene's key window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto cell
        = listOf(*scene)->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(cell);
    // An entry is selected before the strip is examined, since three of the four expected buttons
    // act on an entry.
    QTest::mouseClick(cell->widget(), Qt::LeftButton, {}, cell->widget()->rect().center());
    TouchBarStrip* strip = TouchBarStrip::of(scene->keyWindow());
    ASSERT_TRUE(strip);
    // Object names are matched exactly, including case: the first has a capital K where the others
    // have a small one.
    const QStringList buttons = { "quorvane.Kestrelpad.addEntry",
        "quorvane.kestrelpad.entryOptions.copy", "quorvane.kestrelpad.entryOptions.favorite",
        "quorvane.kestrelpad.entryOptions.delete" };
    // Several buttons may carry the same name, so this takes the first that is visible and has a
    // size, or null if there is none. The cast on the last return gives the lambda a single return
    // type.
    const auto laidOut = [&](const QString& identifier) {
        for (auto* button : strip->findChildren<QPushButton*>(identifier)) {
            if (button->isVisible() && !button->size().isEmpty())
                return button;
        }
        return static_cast<QPushButton*>(nullptr);
    };
    // Once this passes, each of the four lookups has found a button, and the checks below
    // dereference the results without testing them again.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::ranges::all_of(buttons, [&](const QString& id) { return laidOut(id); });
    }));
    // The strip lies along the bottom of the window, below the list.
    EXPECT_EQ(strip->mapTo(window, QPoint(0, strip->height())).y(), window->height());

    const QImage image = strip->grab().toImage();
    for (const QString& identifier : buttons) {
        // Each button shows its title on its face, not a flat fill.
        EXPECT_TRUE(showsMoreThanOneColour(laidOut(identifier)->grab().toImage()))
            << identifier.toStdString();
        // The strip is tall enough for a whole button.
        EXPECT_GE(laidOut(identifier)->height(), laidOut(identifier)->sizeHint().height());
    }
    // Between the buttons lies the window's own background.
    QPushButton* copy = laidOut(buttons[1]);
    // The point is relative to the copy button: x of -16 lies 16 pixels left of its edge, so the
    // spacing there must be wider than that.
    EXPECT_EQ(pixelAt(image, strip, copy, QPoint(-16, copy->height() / 2)),
        colourName(strip->palette().color(QPalette::Window)));
    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(folder + QStringLiteral("/touchbar-%1.png").arg(shot.name)));
}

INSTANTIATE_TEST_SUITE_P(Looks, TouchBarScreenshot,
    ::testing::Values(ToolbarShot { "light", false }, ToolbarShot { "dark", true }),
    [](const auto& info) { return std::string(info.param.name); });

// One look of a row: menu chooses the context menu, otherwise the row is swiped aside.
struct RowShot {
    const char* name;
    bool menu;
    bool dark;
};

void PrintTo(const RowShot& row, std::ostream* out)
{
    *out << row.name;
}

// How many pixels of the image, inside the rectangle, are near the colour.
int pixelsNear(const QImage& image, const QRect& rect, const QColor& colour)
{
    // The rectangle comes in logical pixels and is widened to whole device pixels: at a ratio of
    // 1.5, x 10 with width 5 covers 15 to 22.5 and becomes columns 15 to 22. Clipping to the image
    // keeps each read in range; a rectangle wholly outside gives 0.
    const qreal ratio = image.devicePixelRatio();
    const QRect scaled = QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio)
                             .toAlignedRect()
                             .intersected(image.rect());
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds.
    for (int y = scaled.top(); y <= scaled.bottom(); ++y) {
        for (int x = scaled.left(); x <= scaled.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // The condition adds 0 or 1. All three channels must differ by less than 40, so
            // against white each has to be at least 216; this lets softened edges of glyphs count
            // too.
            count += std::abs(seen.red() - colour.red()) < 40
                && std::abs(seen.green() - colour.green()) < 40
                && std::abs(seen.blue() - colour.blue()) < 40;
        }
    }
    return count;
}

class RowActionsScreenshot : public AppWindowTest,
                             public ::testing::WithParamInterface<RowShot> { };

// A row's open context menu and a row swiped aside to its Delete, for a look by eye.
TEST_P(RowActionsScreenshot, OfTheContextMenuAndTheSwipedRow)
{
    const RowShot shot = GetParam();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (shot.dark)
        QApplication::setPalette(darkPalette());
    DataService::shared().entries = journal();
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    UITableView* table = listOf(*scene)->tableView();
    const auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_TRUE(cell);
    QWidget* row = cell->widget();
    // Resolved against the row's own palette, so the red compared below is the one for the current
    // light or dark look.
    const QColor red = UIColor::systemRedColor()->resolvedColor(row->palette());

    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/rows-%1.png").arg(shot.name);
    if (shot.menu) {
        const QPoint point = row->rect().center();
        // The event carries the same point twice, in the row's coordinates and on the screen, as a
        // right click in the middle of the row would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, row->mapToGlobal(point));
        QApplication::sendEvent(row, &event);
        QMenu* menu = nullptr;
        // The menu is found as the application's active popup, and polled because it need not be
        // up when sendEvent returns.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage image = menu->grab().toImage();
        // Delete must be the last action; the red check below relies on this position.
        QAction* remove = menu->actions().back();
        ASSERT_EQ(remove->text(), "Delete");
        // The destructive item's image is red, the others' are not; the menu follows the palette.
        EXPECT_GT(pixelsNear(image, menu->actionGeometry(remove), red), 4);
        EXPECT_EQ(pixelsNear(image, menu->actionGeometry(menu->actions().front()), red), 0);
        // A spot 4 pixels from the right edge, level with the second item, where the menu's
        // background shows instead of text.
        const QPoint margin(
            menu->width() - 4, menu->actionGeometry(menu->actions()[1]).center().y());
        // Lightness runs from 0 to 255. The dark palette's Window colour has 44, well under the
        // limit of 100, while a light menu must be above 150.
        const int lightness = image.pixelColor(margin * image.devicePixelRatio()).lightness();
        if (shot.dark)
            EXPECT_LT(lightness, 100);
        else
            EXPECT_GT(lightness, 150);
        // The menu is a window of its own and is missing from the main window's grab, so it is
        // painted in at its place on screen.
        QImage composed = window->grab().toImage();
        QPainter painter(&composed);
        painter.drawImage(QPointF(window->mapFromGlobal(menu->pos())), image);
        // Painting has to end before the image is saved.
        painter.end();
        EXPECT_TRUE(composed.save(path)) << path.toStdString();
        menu->close();
        // Each run shows either the menu or the swipe; the rest of the test belongs to the swipe.
        return;
    }
    QWidget* viewport = table->viewport();
    // The wheel event goes to the viewport, so the row's middle is mapped into the viewport's
    // coordinates.
    const QPoint point = row->mapTo(viewport, row->rect().center());
    // An angle delta of -120 on x is one notch of a horizontal wheel, with no pixel delta and no
    // scroll phase.
    QWheelEvent wheel(point, viewport->mapToGlobal(point), QPoint(), QPoint(-120, 0), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    // Looked up without waiting: the one notch must have opened the actions by the time sendEvent
    // returns.
    auto* actions = dynamic_cast<SwipeActionsWidget*>(table->swipeActionsWidget());
    ASSERT_TRUE(actions);
    const QImage image = window->grab().toImage();
    // The Delete button fills the space the row left, in red, with its white image and title.
    const QRect button(actions->mapTo(window, QPoint()), actions->size());
    // A point near the corner, clear of the button's image and title, shows the plain fill.
    EXPECT_EQ(pixelAt(image, window, actions, QPoint(3, 3)), colourName(red));
    EXPECT_GT(pixelsNear(image, button, Qt::white), 20);
    // QRect's right is its last column inside, so it is compared with the viewport's last column,
    // width minus 1.
    EXPECT_EQ(button.right(), viewport->mapTo(window, QPoint(viewport->width() - 1, 0)).x());
    // The row moves left by exactly the width of the actions: if they are 80 wide, its x is -80,
    // leaving neither gap nor overlap.
    EXPECT_EQ(row->x(), -actions->width());
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    table->closeSwipeActions();
}

// Two states in two palettes give four images, from rows-menu-light.png to rows-swipe-dark.png.
INSTANTIATE_TEST_SUITE_P(Looks, RowActionsScreenshot,
    ::testing::Values(RowShot { "menu-light", true, false }, RowShot { "menu-dark", true, true },
        RowShot { "swipe-light", false, false }, RowShot { "swipe-dark", false, true }),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

} // namespace
