/*
 * Drives the toolbar of real application windows and checks what a person would see, what the
 * store holds and what the settings file keeps. Each test opens a window, works on it through
 * clicks, key presses, drag events or direct calls, and takes a ShownToolbar of the scene to read
 * the bar. Arrangements are compared as lists of identifiers, so the bar, the palette's list and
 * the saved value can be held against the same expected list. Entries live in one shared store, so
 * tests that need some fill it before opening the window. The parameterised fixtures run one test
 * body over a table of items, delete positions or drags.
 */
#include "ToolbarTestSupport.h"

#include "foundation/NSUserDefaults.h"
#include "ui/BarButtonItemWidget.h"
#include "ui/UIStandardActions.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSettings>

#include <functional>

namespace {

// A space has no button but stands in an arrangement under its own identifier, so the expected
// lists name it like any other item.
const QString flexibleSpace = NSToolbarFlexibleSpaceItemIdentifier();
// Both the direct write to the defaults and the read of the file use this key. It has to match the
// key the toolbar saves under, or savedArrangement() finds nothing.
const QString configurationKey = QStringLiteral("NSToolbar Configuration Toolbar");

// Add is at index 0, the space at 1 and Share at 2; the drag rows further down count their
// positions from this order.
QStringList defaultSet()
{
    return { "AddEntry", flexibleSpace, "ShareEntry" };
}

// The default set with Delete at index 1. It serves as setup, since the default set offers no
// Delete button to click, and as the expected result of adding Delete after Add.
QStringList withDelete()
{
    return { "AddEntry", "DeleteEntry", flexibleSpace, "ShareEntry" };
}

class Toolbar : public AppWindowTest {
protected:
    // A shown window whose toolbar has the given arrangement.
    std::shared_ptr<UIWindowScene> openShownWindow()
    {
        auto scene = openWindow();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return the scene.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
        return scene;
    }

    // A failed assertion here leaves only this helper, not the calling test, so the caller's later
    // checks still run after a missing or hidden button.
    static void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Closes every window, as quitting does; what the next window shows comes from the
    // settings alone.
    void restart(std::shared_ptr<UIWindowScene>& scene)
    {
        // Only the scene passed in is released, and the caller's pointer is null afterwards. A
        // test holding further scenes must reset them first, or their windows keep the wait below
        // from ending.
        scene.reset();
        application->releaseScenes();
        // topLevelWidgets() also lists hidden windows, so this waits until they are destroyed and
        // not merely closed.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); }));
    }

    // What the settings file holds for the arrangement, read afresh from the file.
    static QStringList savedArrangement()
    {
        // The QSettings below reads the file by its path, so pending changes have to be written
        // out first.
        NSUserDefaults::standardUserDefaults()->synchronize();
        QSettings file(NSUserDefaults::standardUserDefaults()->filePath(), QSettings::IniFormat);
        // A missing key yields an empty list too, so this result cannot tell "nothing saved" from
        // "saved as empty".
        return file.value(configurationKey).toStringList();
    }
};

TEST_F(Toolbar, ANewWindowShowsAddAFlexibleSpaceAndShareWithLabelsUnderTheirIcons)
{
    auto scene = openShownWindow();
    // ShownToolbar holds plain pointers into the window and its toolbar, so the scene has to stay
    // alive as long as it is used.
    const ShownToolbar shown = ShownToolbar::of(*scene);
    ASSERT_TRUE(shown.bar());

    EXPECT_EQ(shown.shown(), defaultSet());
    // shown() reads the visible widgets of the bar while itemIdentifiers() asks the toolbar
    // itself; the two have to agree.
    EXPECT_EQ(shown.toolbar->itemIdentifiers(), defaultSet());
    EXPECT_EQ(shown.bar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QToolButton* add = shown.button("AddEntry");
    QToolButton* share = shown.button("ShareEntry");
    ASSERT_TRUE(add);
    ASSERT_TRUE(share);
    EXPECT_EQ(add->text(), "Add");
    EXPECT_EQ(add->toolTip(), "Add Entry");
    EXPECT_EQ(share->text(), "Share");
    EXPECT_EQ(share->toolTip(), "Share Entry");
    EXPECT_FALSE(add->icon().isNull());
    EXPECT_FALSE(share->icon().isNull());
    // Bordered: a frame at rest.
    EXPECT_FALSE(add->autoRaise());
    // The space takes the room between them: Share stands at the bar's far end.
    EXPECT_LT(add->geometry().right(), shown.bar()->width() / 4);
    // On a bar 800 wide, Add has to end before 200 and Share has to start after 600, which holds
    // only if the space stretches.
    EXPECT_GT(share->geometry().left(), shown.bar()->width() * 3 / 4);
    // A popover anchored at the item finds its button.
    for (const auto& item : shown.toolbar->items()) {
        // Entries of items() may be null, so each is checked before its identifier is read.
        if (item) {
            // Two separate lookups have to meet at one widget: barButtonItemWidget() and the
            // window's action for the item, which button() goes through.
            EXPECT_EQ(barButtonItemWidget(*item->barButtonItem(), shown.window),
                shown.button(item->itemIdentifier()));
        }
    }
}

struct ItemRow {
    const char* identifier;
    UIBarButtonSystemItem systemItem;
    const char* action;
    const char* toolTip;
    const char* label;
    // False for Share: there the toolbar item itself has no target and an empty action, while its
    // bar button item still carries both.
    bool itemHasAction;
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter;
// otherwise it would dump the struct's bytes.
void PrintTo(const ItemRow& row, std::ostream* out)
{
    *out << row.identifier;
}

class ToolbarItem : public Toolbar, public ::testing::WithParamInterface<ItemRow> { };

TEST_P(ToolbarItem, IsMadeAnewForEachCallWithTheSceneDelegateAsTarget)
{
    const ItemRow row = GetParam();
    auto scene = openShownWindow();
    SceneDelegate* delegate = delegateOf(*scene);
    NSToolbar* toolbar = ShownToolbar::of(*scene).toolbar;

    // The last argument differs between this call and the next, so both of its values have to
    // produce an item.
    auto item = delegate->itemForItemIdentifier(toolbar, row.identifier, true);
    ASSERT_TRUE(item);
    // The first item is still held here, so the second cannot reuse its address and unequal
    // pointers do mean two objects.
    EXPECT_NE(item, delegate->itemForItemIdentifier(toolbar, row.identifier, false));
    EXPECT_EQ(item->itemIdentifier(), row.identifier);
    EXPECT_TRUE(item->isBordered());
    EXPECT_EQ(item->toolTip(), row.toolTip);
    EXPECT_EQ(item->label(), row.label);
    EXPECT_EQ(item->paletteLabel(), row.label);
    const auto& barButtonItem = item->barButtonItem();
    ASSERT_TRUE(barButtonItem);
    EXPECT_EQ(barButtonItem->target().get(), delegate);
    EXPECT_EQ(barButtonItem->action(), row.action);
    // A reference item made from the same system item, without target or action, supplies the
    // expected image. The icons are compared by name because QIcon has no equality operator.
    const auto systemItem
        = UIBarButtonItem::initWithBarButtonSystemItem(row.systemItem, nullptr, "");
    ASSERT_TRUE(barButtonItem->image());
    EXPECT_EQ(barButtonItem->image()->icon().name(), systemItem->image()->icon().name());
    EXPECT_EQ(item->target().get(), row.itemHasAction ? delegate : nullptr);
    EXPECT_EQ(item->action(), row.itemHasAction ? row.action : "");
}

// The lambda ends each test's name with the identifier, as in "/AddEntry". GoogleTest requires
// these endings to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Items, ToolbarItem,
    ::testing::Values(
        ItemRow { "AddEntry", UIBarButtonSystemItem::Add, "addEntry", "Add Entry", "Add", true },
        ItemRow { "DeleteEntry", UIBarButtonSystemItem::Trash, "deleteEntry", "Delete Entry",
            "Delete", true },
        ItemRow { "ShareEntry", UIBarButtonSystemItem::Action, "shareEntry:", "Share Entry",
            "Share", false }),
    [](const auto& info) { return std::string(info.param.identifier); });

TEST_F(Toolbar, NamesItsItemsAndGivesNoItemForAnyOtherIdentifier)
{
    auto scene = openShownWindow();
    SceneDelegate* delegate = delegateOf(*scene);
    NSToolbar* toolbar = ShownToolbar::of(*scene).toolbar;

    // The order matters as well: the palette lists its allowed items in this same order.
    EXPECT_EQ(delegate->toolbarAllowedItemIdentifiers(toolbar),
        QStringList({ "AddEntry", "DeleteEntry", "ShareEntry", flexibleSpace }));
    EXPECT_EQ(delegate->toolbarDefaultItemIdentifiers(toolbar), defaultSet());
    // "addEntry" is the action's name and differs from the identifier only in case, so the match
    // has to be case-sensitive. The flexible space is allowed in the bar, yet the delegate makes
    // no item for it.
    for (const QString& other :
        { QString(), QStringLiteral("addEntry"), QStringLiteral("Toolbar"), flexibleSpace })
        EXPECT_FALSE(delegate->itemForItemIdentifier(toolbar, other, true)) << other.toStdString();
    // Nor does a saved arrangement show what the delegate does not allow.
    toolbar->setConfiguration({ "Unknown", "AddEntry", "AddEntry", "ShareEntry" });
    // Of the four identifiers given, "Unknown" is dropped because it is not allowed and the second
    // "AddEntry" because an item shows once, which leaves two.
    EXPECT_EQ(ShownToolbar::of(*scene).shown(), QStringList({ "AddEntry", "ShareEntry" }));
}

TEST_F(Toolbar, AddAppendsOneEmptyEntryAndLeavesTheSelectionAndTheEditorAlone)
{
    // The store is filled before the window opens, so the list starts out with both rows.
    DataService::shared().entries = { entryWithText("first"), entryWithText("second") };
    auto scene = openShownWindow();
    auto list = listOf(*scene);
    const auto selectedBefore = list->tableView()->indexPathForSelectedRow();
    // A copy, so that the comparison after the click is with the entry shown before it.
    const auto editorEntry = editorOf(*scene)->entry();
    // Created only after the window is up, so that updates posted while it opened are not counted.
    NotificationCounter updates(JournalNotifications::entriesUpdated());

    click(ShownToolbar::of(*scene).button("AddEntry"));

    // Fatal on a wrong size, because the lines below index up to 2.
    ASSERT_EQ(DataService::shared().entries.size(), 3);
    EXPECT_EQ(DataService::shared().entries[0].log, "first");
    EXPECT_EQ(DataService::shared().entries[1].log, "second");
    // value_or() lets a missing text and an empty one both pass as an empty entry.
    EXPECT_EQ(DataService::shared().entries[2].log.value_or(QString()), "");
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(updates.withObjectOrUserInfo, 0);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(list->tableView()->indexPathForSelectedRow(), selectedBefore);
    EXPECT_EQ(editorOf(*scene)->entry().has_value(), editorEntry.has_value());
    if (editorEntry) {
        EXPECT_EQ(editorOf(*scene)->entry()->id, editorEntry->id);
    }
}

// One deletion: count entries in the store, the row clicked and then deleted, and the row selected
// afterwards. With 3 entries and row 1 deleted, the old row 2 moves up to row 1 and is selected.
struct DeleteRow {
    const char* name;
    int count;
    int shown;
    // Empty when no row follows the deleted one, so that nothing is left selected.
    std::optional<int> selectedAfter;
};

void PrintTo(const DeleteRow& row, std::ostream* out)
{
    *out << row.name;
}

class ToolbarDelete : public Toolbar, public ::testing::WithParamInterface<DeleteRow> { };

TEST_P(ToolbarDelete, RemovesTheEditorsEntryAndSelectsTheRowThatTookItsPlace)
{
    const DeleteRow row = GetParam();
    for (int i = 0; i < row.count; ++i)
        DataService::shared().entries.push_back(entryWithText(QStringLiteral("entry %1").arg(i)));
    auto scene = openShownWindow();
    // Delete is not in the default set; without this the bar has no such button and the click
    // below fails.
    ShownToolbar::of(*scene).toolbar->setConfiguration(withDelete());
    // A copy, because the id is still needed once the store has dropped the entry.
    const Entry deleted = DataService::shared().entries[row.shown];
    auto cell = listOf(*scene)->tableView()->cellForRowAtIndexPath(
        NSIndexPath::indexPathForRow(row.shown, 0));
    ASSERT_TRUE(cell);
    // Clicking the cell selects the row and brings its entry into the editor, the way a person
    // gets there. The assertion that follows confirms it before anything is deleted.
    QTest::mouseClick(cell->widget(), Qt::LeftButton, {}, cell->widget()->rect().center());
    ASSERT_EQ(editorOf(*scene)->entry()->id, deleted.id);
    // Started after the click on the row, so that only updates from the deletion count.
    NotificationCounter updates(JournalNotifications::entriesUpdated());

    click(ShownToolbar::of(*scene).button("DeleteEntry"));

    EXPECT_EQ(updates.count, 1);
    ASSERT_EQ(DataService::shared().entries.size(), row.count - 1);
    for (const Entry& entry : std::as_const(DataService::shared().entries))
        EXPECT_NE(entry.id, deleted.id);
    auto table = listOf(*scene)->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), row.count - 1);
    if (row.selectedAfter)
        EXPECT_EQ(
            table->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(*row.selectedAfter, 0));
    else
        EXPECT_FALSE(table->indexPathForSelectedRow());
    // The editor goes on showing what it showed.
    EXPECT_EQ(editorOf(*scene)->entry()->id, deleted.id);
}

// With "last", row 2 of 3 goes and the two remaining rows end at 1; with "only", the table is
// empty. In both cases no row takes the deleted one's place.
INSTANTIATE_TEST_SUITE_P(Positions, ToolbarDelete,
    ::testing::Values(DeleteRow { "first", 3, 0, 0 }, DeleteRow { "middle", 3, 1, 1 },
        DeleteRow { "last", 3, 2, std::nullopt }, DeleteRow { "only", 1, 0, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Toolbar, DeleteDoesNothingWithoutAnEntryOrForOneTheStoreDoesNotHold)
{
    DataService::shared().entries = { entryWithText("first"), entryWithText("second") };
    auto scene = openShownWindow();
    ShownToolbar::of(*scene).toolbar->setConfiguration(withDelete());
    // The second entry is made here and never put into the store, so its id matches none of the
    // stored ones.
    const std::pair<const char*, std::optional<Entry>> cases[] {
        { "no entry", std::nullopt },
        { "an entry the store does not hold", entryWithText("elsewhere") },
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        // Set on the editor directly, since a click in the list could only bring up an entry that
        // the store holds.
        editorOf(*scene)->setEntry(shown);
        // A fresh counter for each case, so one case's updates cannot show up in the next.
        NotificationCounter updates(JournalNotifications::entriesUpdated());

        click(ShownToolbar::of(*scene).button("DeleteEntry"));

        EXPECT_EQ(updates.count, 0);
        EXPECT_EQ(DataService::shared().entries.size(), 2);
    }
}

TEST_F(Toolbar, DeleteRemovesTheEntryWhoseTextIsStillBeingTyped)
{
    DataService::shared().entries
        = { entryWithText("first"), entryWithText("second"), entryWithText("third") };
    auto scene = openShownWindow();
    ShownToolbar::of(*scene).toolbar->setConfiguration(withDelete());
    auto editor = editorOf(*scene);
    // Copied from the store; the editor is given this entry without a click in the list.
    const Entry typedInto = DataService::shared().entries[1];
    editor->setEntry(typedInto);
    QWidget* text = editor->textView->widget();
    text->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }));
    // The keys go to whichever widget holds the focus, which need not be the text view's outer
    // widget.
    QTest::keyClicks(QApplication::focusWidget(), " and more");
    // The focus leaves the text: the editor's entry takes the typed text, the store has not.
    text->clearFocus();
    // Only "contains" is asked for, so the position of the caret while typing does not matter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->log.value().contains("and more"); }));
    // Confirms the state under test: the editor's entry and the stored one now differ in text, so
    // Delete has to find the entry by something other than its text.
    ASSERT_EQ(DataService::shared().entries[1].log, "second");

    click(ShownToolbar::of(*scene).button("DeleteEntry"));

    ASSERT_EQ(DataService::shared().entries.size(), 2);
    EXPECT_EQ(DataService::shared().entries[0].log, "first");
    EXPECT_EQ(DataService::shared().entries[1].log, "third");
    // "third" moved up from row 2 to row 1, the place of the deleted entry, and is selected there.
    EXPECT_EQ(
        listOf(*scene)->tableView()->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(1, 0));
}

TEST_F(Toolbar, TheContextMenuOpensThePaletteModalToItsWindow)
{
    auto scene = openShownWindow();
    const ShownToolbar shown = ShownToolbar::of(*scene);

    ToolbarCustomizationPalette* palette = shown.openPaletteFromContextMenu();

    ASSERT_TRUE(palette);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(palette->parentWidget(), shown.window);
    EXPECT_EQ(palette->windowModality(), Qt::WindowModal);
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()), defaultSet());
    // The palette offers every allowed item, including Delete, which the bar does not show at this
    // point.
    EXPECT_EQ(listedIdentifiers(*palette->allowedList()),
        QStringList({ "AddEntry", "DeleteEntry", "ShareEntry", flexibleSpace }));
    QStringList labels;
    for (int row = 0; row < palette->allowedList()->count(); ++row)
        labels.append(palette->allowedList()->item(row)->text());
    EXPECT_EQ(labels, QStringList({ "Add", "Delete", "Share", "Flexible Space" }));
    // Row 1 is Delete: it has an icon here although it has no button in the bar.
    EXPECT_FALSE(palette->allowedList()->item(1)->icon().isNull());

    click(paletteButton(*palette, "done"));
    // The palette may go away only once events have run, so this waits until the toolbar reports
    // none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.palette(); }));
}

TEST_F(Toolbar, TheWindowAnswersRunToolbarCustomizationPalette)
{
    auto scene = openShownWindow();
    // Sending the action from the start of the responder chain tests the route a command takes,
    // with no click on the toolbar involved.
    UIResponder* chain = scene->keyWindow()->responderChainStart();

    // sendAction() returns true only if some responder took the action, so a failure here means
    // that nobody in the chain answers it.
    ASSERT_TRUE(chain->sendAction(UIStandardAction::runToolbarCustomizationPalette, nullptr));

    ASSERT_TRUE(ShownToolbar::of(*scene).palette());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ShownToolbar::of(*scene).palette()));
    ShownToolbar::of(*scene).palette()->close();
}

TEST_F(Toolbar, ACustomisationShowsInEveryWindowAndInWindowsOpenedAfterARestart)
{
    auto first = openShownWindow();
    auto second = openShownWindow();
    ToolbarCustomizationPalette* palette = ShownToolbar::of(*first).openPaletteFromContextMenu();
    ASSERT_TRUE(palette);

    // Delete goes in after Add, chosen from the keyboard.
    palette->arrangementList()->setCurrentRow(0);
    palette->allowedList()->setFocus();
    // Row 1 of the allowed items is Delete. With row 0 of the arrangement current, the button
    // inserts it behind Add, at index 1.
    palette->allowedList()->setCurrentRow(1);
    click(paletteButton(*palette, "addToToolbar"));

    EXPECT_EQ(ShownToolbar::of(*first).shown(), withDelete());
    // There is no wait between the click and these checks, so the other window has to follow
    // within the click itself.
    EXPECT_EQ(ShownToolbar::of(*second).shown(), withDelete());
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()), withDelete());
    EXPECT_EQ(savedArrangement(), withDelete());
    // Delete shows once; Add is no longer offered for it.
    EXPECT_FALSE(paletteButton(*palette, "addToToolbar")->isEnabled());
    EXPECT_EQ(ShownToolbar::of(*second).button("DeleteEntry")->text(), "Delete");
    palette->close();

    // restart() releases only the scene it is given, so the second window has to go first.
    second.reset();
    restart(first);
    auto afterRestart = openShownWindow();
    EXPECT_EQ(ShownToolbar::of(*afterRestart).shown(), withDelete());
}

TEST_F(Toolbar, RestoringTheDefaultSetShowsAndSavesIt)
{
    // Written before any window exists, so both windows start from a saved arrangement that
    // differs from the default set. Otherwise restoring the defaults would change nothing visible.
    NSUserDefaults::standardUserDefaults()->setStringArray(
        { "ShareEntry", "DeleteEntry" }, configurationKey);
    auto first = openShownWindow();
    auto second = openShownWindow();
    ASSERT_EQ(ShownToolbar::of(*first).shown(), QStringList({ "ShareEntry", "DeleteEntry" }));
    // Opened from the second window, so that the check on the first shows the change reaching a
    // window other than the palette's own.
    ToolbarCustomizationPalette* palette = ShownToolbar::of(*second).openPaletteFromContextMenu();
    ASSERT_TRUE(palette);

    click(paletteButton(*palette, "restoreDefaultSet"));

    EXPECT_EQ(ShownToolbar::of(*first).shown(), defaultSet());
    EXPECT_EQ(ShownToolbar::of(*second).shown(), defaultSet());
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()), defaultSet());
    EXPECT_EQ(savedArrangement(), defaultSet());
    palette->close();
}

TEST_F(Toolbar, AnEmptyArrangementStaysEmptyAfterARestart)
{
    auto scene = openShownWindow();
    ShownToolbar::of(*scene).toolbar->setConfiguration({});
    restart(scene);

    auto afterRestart = openShownWindow();

    // An arrangement saved as empty has to be told apart from none saved at all, which would bring
    // up the default set.
    EXPECT_EQ(ShownToolbar::of(*afterRestart).shown(), QStringList());
}

// A drag of a palette item, delivered as the drag events a person's drag brings: entering the
// list, moving over it, dropping at the point.
bool dragOnto(QListWidget& list, QPoint point, const NSString& identifier, int position)
{
    // Drag events go to the viewport, the widget under the pointer; QListWidget handles its
    // viewport's events from there.
    QWidget* viewport = list.viewport();
    // The position is the item's index in the arrangement, or -1 when it is dragged from the
    // allowed items. The events only borrow this data, so it has to outlive all three of them.
    std::unique_ptr<QMimeData> data(
        ToolbarCustomizationPalette::itemMimeData(identifier, position));
    QDragEnterEvent enter(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    // A refused move ends the drag, as no drop follows where the target does not accept one.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// The point just before the item at the row, or past the last one.
QPoint before(const QListWidget& list, int row)
{
    // Past the end there is no item to aim at, so the point lies 4 pixels to the right of the last
    // one. The list has to hold at least one item.
    if (row >= list.count()) {
        const QRect last = list.visualItemRect(list.item(list.count() - 1));
        return QPoint(last.right() + 4, last.center().y());
    }
    // Two pixels inside the left edge is well within the item's left half: an item starting at x =
    // 100 gives x = 102.
    const QRect rect = list.visualItemRect(list.item(row));
    return QPoint(rect.left() + 2, rect.center().y());
}

struct DragRow {
    const char* name;
    // Onto the arrangement, or onto the allowed items.
    bool ontoArrangement;
    QString identifier;
    // Index in the arrangement that the item is dragged from, or -1 if it comes from the allowed
    // items.
    int from;
    // Counted in the target list as it stands before the drop. Add dragged from 0 to 3 in a list
    // of three lands at index 2, because its old place closes up.
    int beforeRow;
    QStringList after;
};

void PrintTo(const DragRow& row, std::ostream* out)
{
    *out << row.name;
}

class PaletteDrag : public Toolbar, public ::testing::WithParamInterface<DragRow> { };

TEST_P(PaletteDrag, ArrangesTheToolbar)
{
    const DragRow row = GetParam();
    auto scene = openShownWindow();
    ToolbarCustomizationPalette* palette = ShownToolbar::of(*scene).openPaletteFromContextMenu();
    ASSERT_TRUE(palette);
    // The drop point is computed from the items' rectangles, so the palette has to be laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    QListWidget& target
        = row.ontoArrangement ? *palette->arrangementList() : *palette->allowedList();

    EXPECT_TRUE(dragOnto(target, before(target, row.beforeRow), row.identifier, row.from));

    EXPECT_EQ(ShownToolbar::of(*scene).shown(), row.after);
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()), row.after);
    EXPECT_EQ(savedArrangement(), row.after);
    palette->close();
}

// A space may appear twice, while a second Add takes the first one out: dropped at 3, it gives
// space, Share, Add. In "spaceOut" the drop on the allowed items removes index 1, and row 0 merely
// provides a point to drop at.
INSTANTIATE_TEST_SUITE_P(Drags, PaletteDrag,
    ::testing::Values(DragRow { "deleteInAfterAdd", true, "DeleteEntry", -1, 1, withDelete() },
        DragRow { "secondSpaceAtTheEnd", true, flexibleSpace, -1, 3,
            { "AddEntry", flexibleSpace, "ShareEntry", flexibleSpace } },
        DragRow { "addAgainMovesIt", true, "AddEntry", -1, 3,
            { flexibleSpace, "ShareEntry", "AddEntry" } },
        DragRow { "shareToTheFront", true, "ShareEntry", 2, 0,
            { "ShareEntry", "AddEntry", flexibleSpace } },
        DragRow {
            "addToTheEnd", true, "AddEntry", 0, 3, { flexibleSpace, "ShareEntry", "AddEntry" } },
        DragRow { "spaceOut", false, flexibleSpace, 1, 0, { "AddEntry", "ShareEntry" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Toolbar, ThePalettesAllowedItemsTakeNothingButToolbarItems)
{
    auto scene = openShownWindow();
    ToolbarCustomizationPalette* palette = ShownToolbar::of(*scene).openPaletteFromContextMenu();
    ASSERT_TRUE(palette);
    QListWidget& allowed = *palette->allowedList();

    // Position -1 means the item comes from the allowed items themselves, so there is nothing to
    // take out of the bar and the drop is refused. "spaceOut" makes the same drop with position 1
    // and is accepted.
    EXPECT_FALSE(dragOnto(allowed, before(allowed, 0), "DeleteEntry", -1));
    // Plain text that spells a valid identifier: it has to be refused for its format, not its
    // content.
    QMimeData text;
    text.setText("AddEntry");
    QDragEnterEvent enter(before(allowed, 0), Qt::MoveAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(allowed.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(ShownToolbar::of(*scene).shown(), defaultSet());
    palette->close();
}

TEST_F(Toolbar, ThePalettesButtonsMoveAndRemoveTheChosenItem)
{
    auto scene = openShownWindow();
    ToolbarCustomizationPalette* palette = ShownToolbar::of(*scene).openPaletteFromContextMenu();
    ASSERT_TRUE(palette);
    QListWidget& arrangement = *palette->arrangementList();
    arrangement.setCurrentRow(0);
    // Row 0 has nothing to its left to change places with.
    EXPECT_FALSE(paletteButton(*palette, "moveLeft")->isEnabled());

    click(paletteButton(*palette, "moveRight"));
    EXPECT_EQ(
        ShownToolbar::of(*scene).shown(), QStringList({ flexibleSpace, "AddEntry", "ShareEntry" }));
    // The current row follows the moved item from 0 to 1, so the next click moves Add again and
    // not its neighbour.
    EXPECT_EQ(arrangement.currentRow(), 1);

    click(paletteButton(*palette, "moveRight"));
    EXPECT_EQ(
        ShownToolbar::of(*scene).shown(), QStringList({ flexibleSpace, "ShareEntry", "AddEntry" }));
    // Add is now at row 2, the last one, so it cannot go further right.
    EXPECT_FALSE(paletteButton(*palette, "moveRight")->isEnabled());

    // Add goes back from row 2 to row 1 and stays current, so the removal that follows takes out
    // Add and leaves the space and Share.
    click(paletteButton(*palette, "moveLeft"));
    click(paletteButton(*palette, "removeFromToolbar"));
    EXPECT_EQ(ShownToolbar::of(*scene).shown(), QStringList({ flexibleSpace, "ShareEntry" }));
    EXPECT_EQ(savedArrangement(), QStringList({ flexibleSpace, "ShareEntry" }));
    palette->close();
}

} // namespace
