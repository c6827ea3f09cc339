/*
 * Reads the main window through its accessibility interfaces and checks names, roles, selection,
 * tab order and the drawn focus ring. The fixture puts three known entries in the store and opens
 * one window over them, so rows 0, 1 and 2 stand for a plain, a favourite and a pictured entry
 * throughout. The parameterized test brings the window into several states and applies the same
 * tree checks to each; the others look at one part of the window. Changes that may take a turn of
 * the event loop are waited for before the tree is read.
 */
#include "AccessibilityTree.h"

#include "commands/CommandsTestSupport.h"

#include "foundation/NSDateFormatter.h"
#include "list/EntryTableViewCell.h"
#include "ui/FocusRing.h"
#include "ui/UICollectionView.h"
#include "ui/UITableViewCell.h"
#include "ui/UIImage.h"

#include <QToolButton>

#include <functional>
#include <ostream>

namespace {

// Draws the widget without its window background on a transparent image, so pixels it does not
// paint itself stay fully transparent.
QImage shotOf(QWidget* widget)
{
    QImage shot(widget->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    widget->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot;
}

UIImagePtr makeImage(Qt::GlobalColor color)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    return std::make_shared<UIImage>(image);
}

// A window of the application over "plain", "starred" (a favourite) and "pictured" (two images).
class AccessibleWindowTest : public CommandWindowTest {
public:
    using AppWindowTest::editorOf;
    using AppWindowTest::listOf;
    using AppWindowTest::mainWindowOf;
    using AppWindowTest::splitOf;
    using CommandWindowTest::clickRow;

protected:
    void SetUp() override
    {
        CommandWindowTest::SetUp();
        fillStore({ QStringLiteral("plain"), QStringLiteral("starred"), QStringLiteral("pictured") });
        // The entries are completed before the window opens, so it is built from their final
        // state. Each one is copied, changed and assigned back whole.
        auto& entries = DataService::shared().entries;
        Entry starred = entries[1];
        starred.isFavorite = true;
        entries[1] = starred;
        Entry pictured = entries[2];
        pictured.images = { makeImage(Qt::red), makeImage(Qt::blue) };
        entries[2] = pictured;
        scene = openShownWindow();
        ASSERT_TRUE(scene);
    }

    void TearDown() override
    {
        // The window goes before the base fixture is taken down, while what it was opened over is
        // still in place.
        scene.reset();
        CommandWindowTest::TearDown();
    }

    std::vector<AccessibleElement> windowElements() const
    {
        return accessibleElements(QAccessible::queryAccessibleInterface(mainWindowOf(*scene)));
    }

    QAccessibleInterface* interfaceOf(QWidget* widget) const
    {
        return QAccessible::queryAccessibleInterface(widget);
    }

    QAccessibleInterface* listInterface() const
    {
        return interfaceOf(listOf(*scene)->tableView()->widget());
    }

    // The list's rows as a screen reader reads them: names, and which is selected.
    struct Rows {
        QStringList names;
        QList<int> selected;
    };
    Rows listRows() const
    {
        Rows rows;
        QAccessibleInterface* list = listInterface();
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* row = list->child(i);
            if (row->role() != QAccessible::ListItem)
                continue;
            // The index counts rows, not children: names does not hold this row yet, so its size
            // is the row's number. For the second row it holds one name and gives 1, even if a
            // child of another role came in between.
            if (row->state().selected)
                rows.selected << int(rows.names.size());
            rows.names << row->text(QAccessible::Name);
        }
        return rows;
    }

    // Builds the expected name with the cell's own formatters, so the tests do not depend on the
    // locale or on when the entries were made. The marks bring their own separator, as in ",
    // Favorite".
    static QString rowName(long row, const QString& marks = {})
    {
        const Entry& entry = std::as_const(DataService::shared().entries)[row];
        const QString date = EntryTableViewCell::dateFormatter().stringFromDate(entry.dateCreated);
        const QString time = EntryTableViewCell::timeFormatter().stringFromDate(entry.dateCreated);
        return date + QStringLiteral(", ") + time + marks;
    }

    std::shared_ptr<UIWindowScene> scene;
};

// What the window shows when its tree is read.
struct WindowState {
    const char* name;
    // Brings the window into the state. An ASSERT inside it ends only this function, so the test
    // has to look for the failure itself.
    std::function<void(AccessibleWindowTest&, const UIWindowScene&)> reach;
};

void PrintTo(const WindowState& state, std::ostream* out)
{
    *out << state.name;
}

class WindowStates : public AccessibleWindowTest,
                     public ::testing::WithParamInterface<WindowState> { };

const WindowState windowStates[] = {
    { "AsItOpens", [](AccessibleWindowTest&, const UIWindowScene&) {} },
    { "ImagesShown",
        [](AccessibleWindowTest&, const UIWindowScene& scene) {
            AccessibleWindowTest::clickRow(scene, 2);
            // The gallery fills after the click has returned, and reading the tree at once could
            // miss the images.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return !AccessibleWindowTest::editorOf(scene)->collectionView->visibleCells().empty(); }));
        } },
    { "SidebarHidden",
        [](AccessibleWindowTest&, const UIWindowScene& scene) {
            auto* button = AccessibleWindowTest::mainWindowOf(scene)->findChild<QToolButton*>(
                QStringLiteral("leftBarButtonItem"));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            // The list must really be gone before the tree is read, or its rows would still be
            // among the elements.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !AccessibleWindowTest::listOf(scene)->tableView()->widget()->isVisible(); }));
        } },
};

TEST_P(WindowStates, NamesEveryControlAndExposesOnlyWhatShows)
{
    GetParam().reach(*this, *scene);
    // Without this the checks would run on a window that never reached its state and report
    // misleading failures.
    if (HasFatalFailure())
        return;
    const auto elements = windowElements();
    EXPECT_EQ(unnamedInteractiveElements(elements), QStringList());
    EXPECT_EQ(invisibleElements(elements), QStringList());
    EXPECT_EQ(unknownElements(elements), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Window, WindowStates, ::testing::ValuesIn(windowStates),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessibleWindowTest, ListIsAListOfRowsNamedByDateTimeAndMarks)
{
    QAccessibleInterface* list = listInterface();
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Entries"));
    const Rows rows = listRows();
    EXPECT_EQ(rows.names,
        QStringList({ rowName(0), rowName(1, QStringLiteral(", Favorite")),
            rowName(2, QStringLiteral(", Has Images")) }));
}

// A screen reader may read a row's cell while the row is being made, before the list shows it:
// what the cell is follows where it stands, not where it stood when first read.
TEST_F(AccessibleWindowTest, CellReadBeforeItsListShowsItBecomesAnItem)
{
    UITableView* table = listOf(*scene)->tableView();
    auto cell = std::make_shared<UITableViewCell>(QStringLiteral("Early"));
    cell->setAccessibilityLabel(QStringLiteral("early row"));
    // The interface is asked for before the cell has a parent and the same pointer is used after
    // the move, so the role has to be worked out at each call and not kept from the first.
    QAccessibleInterface* early = interfaceOf(cell->widget());
    EXPECT_EQ(early->role(), QAccessible::Client);
    cell->widget()->setParent(table->viewport());
    cell->widget()->show();
    EXPECT_EQ(early->role(), QAccessible::ListItem);
    EXPECT_EQ(early->text(QAccessible::Name), QStringLiteral("early row"));
    // The row speaks for its whole content: inner labels must not appear as children, or they
    // would be read a second time.
    EXPECT_EQ(early->childCount(), 0);
    // indexOfChild gives -1 for an interface that is not among the children.
    EXPECT_GE(listInterface()->indexOfChild(early), 0);
    // A Qt parent deletes its children, so the widget leaves the viewport before the test lets go
    // of its cell.
    cell->widget()->setParent(nullptr);
}

TEST_F(AccessibleWindowTest, SelectedStateFollowsTheSelectedRow)
{
    clickRow(*scene, 1);
    EXPECT_EQ(listRows().selected, QList<int>({ 1 }));
    QTest::keyClick(listOf(*scene)->tableView()->widget(), Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedRow(*scene) == 2; }));
    EXPECT_EQ(listRows().selected, QList<int>({ 2 }));
    // This goes by child index, which matches the row number as long as the rows are the list's
    // first children.
    QAccessibleInterface* row = listInterface()->child(2);
    EXPECT_TRUE(row->state().focused) << "the selected row of the focused list has the focus";
}

TEST_F(AccessibleWindowTest, EditorTextIsNamedEditableText)
{
    QAccessibleInterface* text = interfaceOf(editorOf(*scene)->textView->textEdit());
    EXPECT_EQ(text->role(), QAccessible::EditableText);
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Entry Text"));
    EXPECT_TRUE(text->state().editable);
    ASSERT_TRUE(text->textInterface());
}

TEST_F(AccessibleWindowTest, GalleryImagesAreItemsCountedInTheirList)
{
    clickRow(*scene, 2);
    UICollectionView* gallery = editorOf(*scene)->collectionView.get();
    // Both cells must be there before the items are read, since an item's name states its place
    // and the total.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery->visibleCells().size() == 2; }));
    QAccessibleInterface* list = interfaceOf(gallery->widget());
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Images"));
    QStringList items;
    // The walk starts at the gallery, so the rows of the entry list, which have the same role,
    // stay out of the result.
    for (const AccessibleElement& item : elementsOfRole(accessibleElements(list), QAccessible::ListItem))
        items << item.name;
    EXPECT_EQ(items, QStringList({ QStringLiteral("Image 1 of 2"), QStringLiteral("Image 2 of 2") }));
}

TEST_F(AccessibleWindowTest, IconButtonsAreNamedByTheirActionWithToolTips)
{
    QStringList missing;
    for (QToolButton* button : mainWindowOf(*scene)->findChildren<QToolButton*>()) {
        // Hidden buttons cannot be reached, so they need no name. The others are collected by
        // object name, and a failure lists all offenders at once.
        if (!button->isVisible())
            continue;
        const QString name = interfaceOf(button)->text(QAccessible::Name);
        if (name.isEmpty() || button->toolTip().isEmpty())
            missing << button->objectName();
    }
    EXPECT_EQ(missing, QStringList());
    auto* share = mainWindowOf(*scene)->findChild<QToolButton*>(QStringLiteral("rightBarButtonItem"));
    ASSERT_TRUE(share);
    EXPECT_EQ(interfaceOf(share)->text(QAccessible::Name), QStringLiteral("Share"));
}

TEST_F(AccessibleWindowTest, MenusCarryTheirTitles)
{
    QStringList menus;
    // A closed menu is listed but not entered, so this finds the titles in the menu bar and none
    // of the submenus below them.
    for (const AccessibleElement& menu : elementsOfRole(windowElements(), QAccessible::PopupMenu))
        menus << menu.name;
    EXPECT_EQ(menus,
        QStringList({ QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Go"),
            QStringLiteral("View") }));
}

// Tab walks the window as a person reads it: the list, the text, the gallery, its add control.
TEST_F(AccessibleWindowTest, TabMovesFromListToTextToGalleryToAddControl)
{
    focusList(*scene);
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        // The focus is compared with the widget that had it before the key, so a Tab that moves
        // nothing fails here instead of recording the same stop twice. It also proves that Tab
        // leaves the text view rather than typing into it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }));
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached,
        QStringList({ QStringLiteral("textView"), QStringLiteral("gallery"),
            QStringLiteral("addPhotoButton") }));
}

// A focus the keyboard moved shows on every stop whose own drawing does not show it; a click's
// focus draws no ring, and the ring goes with the focus.
TEST_F(AccessibleWindowTest, KeyboardFocusShowsAroundEachStop)
{
    QWidget* list = listOf(*scene)->tableView()->widget();
    focusList(*scene);
    // focusList sets the focus without a Tab, so this is the case in which no ring may show.
    EXPECT_FALSE(FocusRing::shownAround(list)) << "the list got its focus without the keyboard";
    QPlainTextEdit* text = editorOf(*scene)->textView->textEdit();
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }));
    QWidget* gallery = editorOf(*scene)->collectionView->widget();
    QTest::keyClick(text, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery->hasFocus(); }));
    QWidget* ring = FocusRing::shownAround(gallery);
    ASSERT_TRUE(ring);
    // Geometries are relative to the parent widget, so this comparison holds only while the ring
    // and the gallery share one.
    EXPECT_TRUE(ring->geometry().contains(gallery->geometry()));
    // Samples one pixel in from the left edge, halfway down, where the ring's side runs. A ring
    // that exists but paints nothing would leave it transparent.
    EXPECT_NE(shotOf(ring).pixelColor(1, ring->height() / 2), QColor(0, 0, 0, 0))
        << "the ring is drawn";
    QTest::keyClick(gallery, Qt::Key_Tab);
    auto* add = mainWindowOf(*scene)->findChild<QToolButton*>(QStringLiteral("addPhotoButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return add->hasFocus(); }));
    // The ring has to leave the old stop as well as appear at the new one.
    EXPECT_FALSE(FocusRing::shownAround(gallery));
    EXPECT_TRUE(FocusRing::shownAround(add));
    QTest::keyClick(add, Qt::Key_Tab);
    auto* sidebar = mainWindowOf(*scene)->findChild<QToolButton*>(QStringLiteral("leftBarButtonItem"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar->hasFocus(); }));
    EXPECT_TRUE(FocusRing::shownAround(sidebar));
    // Read while a ring is showing, so the ring itself must not add a hidden or unnamed element to
    // the tree.
    EXPECT_EQ(invisibleElements(windowElements()), QStringList());
    EXPECT_EQ(unnamedInteractiveElements(windowElements()), QStringList());
}

} // namespace
