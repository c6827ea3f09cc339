/*
 * Opens a journal list in a real window, works the context menu of its rows and checks what each
 * choice does to the store, the clipboard, the table, the editor and the open windows. A typical
 * test passes entries to open(), right-clicks a row, picks an item by its title and then polls
 * with qWaitFor until the effect shows, so a choice may finish after choose() has returned. A few
 * tests call list->makeContextMenu directly to look into the menu tree or perform an action
 * without a popup. Entries have to be prepared before open(), and counters or observers are
 * created just before the choice so that they record nothing earlier.
 */
#include "RowsTestSupport.h"
#include "support/FileDialogDriver.h"

#include "foundation/NSNotification.h"
#include "foundation/NSUndoManager.h"
#include "ui/UIAction.h"
#include "ui/UIActivityViewController.h"
#include "ui/UIImage.h"
#include "ui/UIPasteboard.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UITextView.h"

#include <QPlainTextEdit>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Identifies an image by the cache key of its icon, which copies of one QIcon share and separately
// made icons do not. Two results are equal only if both images hold the same icon data, or if both
// are null and give "none".
QString imageName(const std::shared_ptr<UIImage>& image)
{
    return image ? QString::number(image->icon().cacheKey()) : QStringLiteral("none");
}

QString symbolName(const char* name)
{
    return imageName(UIImage::systemImageNamed(QString::fromLatin1(name)));
}

// The names of the notifications posted while it lives, in order.
class PostedNames {
public:
    // Both notifications go to one selector and one vector, so the order between the two names is
    // kept as well as their number.
    PostedNames()
    {
        // The lambda holds this, so the object must stay where it was built; that is why copying
        // is deleted below.
        m_observer->answer("record:", [this](const NSObjectPtr& argument) {
            if (auto notification = std::dynamic_pointer_cast<NSNotification>(argument))
                names.push_back(notification->name());
        });
        for (const NSString& name :
            { JournalNotifications::entryUpdated(), JournalNotifications::entriesUpdated() })
            NSNotificationCenter::defaultCenter().addObserver(m_observer.get(), "record:", name);
    }
    // The center was given a raw pointer, so the observer is taken out here, while m_observer
    // still owns it.
    ~PostedNames() { NSNotificationCenter::defaultCenter().removeObserver(m_observer.get()); }
    PostedNames(const PostedNames&) = delete;
    PostedNames& operator=(const PostedNames&) = delete;

    std::vector<NSString> names;

private:
    std::shared_ptr<SelectorObserver> m_observer = SelectorObserver::make();
};

// Polls for up to two seconds, because the button may appear only once the event loop has run, and
// returns null if it never does. The loops do not stop at a hit, so with several matches the last
// one found is returned.
QPushButton* visibleButton(const QString& title)
{
    QPushButton* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible())
                    continue;
                for (auto* button : widget->findChildren<QPushButton*>()) {
                    if (button->text() == title && button->isVisible())
                        found = button;
                }
            }
            return found != nullptr;
        },
        2000);
    return found;
}

} // namespace

using ContextMenu = RowsTest;

struct FavouriteCase {
    const char* name;
    bool favourite;
    const char* title;
    const char* image;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FavouriteCase& row, std::ostream* out)
{
    *out << row.name;
}

class ContextMenuByFavourite : public RowsTest,
                               public ::testing::WithParamInterface<FavouriteCase> { };

// The right click's menu: six items with their images, the favourite one after the state.
TEST_P(ContextMenuByFavourite, ShowsTheEntrysActionsWithTheirImages)
{
    const FavouriteCase row = GetParam();
    auto stored = entries(3);
    // Set before open() receives the entries, so the menu is built from the state under test.
    stored[1].isFavorite = row.favourite;
    open(stored);
    QMenu* menu = rightClickRow(1);
    ASSERT_TRUE(menu);
    EXPECT_EQ(titles(menu),
        (QStringList {
            "Open in New Window", "New Entry", "Add Image", row.title, "Share", "Delete" }));
    QAction* share = itemTitled(menu, "Share");
    ASSERT_TRUE(share && share->menu());
    EXPECT_EQ(titles(share->menu()), (QStringList { "Copy", "More" }));
    for (QAction* item : items(menu))
        EXPECT_FALSE(item->icon().isNull()) << item->text().toStdString();

    // The menu tree the list builds for that row, as the menu shows it.
    const auto tree = list->makeContextMenu(stored[1], { 0, 1 }, {});
    // Fatal on a mismatch, because the fixed indexes 3 and 5 are read below.
    ASSERT_EQ(tree->children().size(), 6u);
    auto favourite = std::dynamic_pointer_cast<UIAction>(tree->children()[3]);
    ASSERT_TRUE(favourite);
    EXPECT_EQ(favourite->title(), row.title);
    EXPECT_EQ(imageName(favourite->image()), symbolName(row.image));
    auto remove = std::dynamic_pointer_cast<UIAction>(tree->children()[5]);
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->attributes() & UIMenuElementAttributes::Destructive);
    EXPECT_TRUE(tree->title().isEmpty());
    menu->close();
}

// The lambda's result becomes the end of the test's name, so each case needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(States, ContextMenuByFavourite,
    ::testing::Values(FavouriteCase { "notFavourite", false, "Add to Favorites", "star" },
        FavouriteCase { "favourite", true, "Remove from Favorites", "star.slash" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContextMenu, SuggestedElementsMakeASeventhChildBeforeDelete)
{
    open(entries(2));
    int suggestedRuns = 0;
    const auto suggested = UIAction::actionWithTitle(
        QStringLiteral("Look Up"), nullptr, {}, [&](UIAction&) { ++suggestedRuns; });
    // With one suggestion the submenu takes index 5 and Delete moves from 5 to 6; with an empty
    // list, as in the test above, there is no submenu and Delete stays at 5.
    const auto tree = list->makeContextMenu(store()[0], { 0, 0 }, { suggested });
    ASSERT_EQ(tree->children().size(), 7u);
    auto submenu = std::dynamic_pointer_cast<UIMenu>(tree->children()[5]);
    ASSERT_TRUE(submenu);
    EXPECT_EQ(submenu->title(), "Suggested");
    EXPECT_FALSE(submenu->image());
    ASSERT_EQ(submenu->children().size(), 1u);
    // Compares pointers: the submenu has to hold the very action that was passed in.
    EXPECT_EQ(submenu->children()[0], suggested);
    EXPECT_EQ(tree->children()[6]->title(), "Delete");
    // The desktop suggests nothing.
    EXPECT_TRUE(UIContextMenuInteraction::suggestedActions().empty());
}

TEST_F(ContextMenu, ThePointOutsideEveryRowOpensNoMenu)
{
    open(entries(2));
    auto cell = table()->cellForRowAtIndexPath({ 0, 0 });
    ASSERT_TRUE(cell);
    UIContextMenuInteraction* interaction = nullptr;
    for (const auto& candidate : cell->interactions())
        interaction = dynamic_cast<UIContextMenuInteraction*>(candidate.get());
    ASSERT_TRUE(interaction);
    // Far below the cell: under no row of the table.
    EXPECT_FALSE(interaction->presentMenuAtLocation(QPointF(10, 5000), QPoint()));
    EXPECT_FALSE(QApplication::activePopupWidget());
}

// Shift+F10, and the Menu key, which the desktop's platform turns into a keyboard context-menu
// event for the focused widget (the offscreen platform does not, so the test sends that event).
TEST_F(ContextMenu, KeyboardOpensTheSelectedRowsMenu)
{
    open(entries(3));
    const auto before = storedIds();
    // Each pass deletes row 1. Three entries become two after Shift+F10 and one after the Menu
    // key, so only before[0] is left at the end.
    for (const bool menuKey : { false, true }) {
        // Selected anew in each pass, since the previous one deleted the entry that was selected.
        table()->selectRowAtIndexPath(NSIndexPath { 0, 1 }, false, UITableViewScrollPosition::None);
        table()->widget()->setFocus();
        // Both routes depend on the focus: the key press is passed on to the focused widget, and
        // the event is sent to it directly.
        ASSERT_TRUE(QTest::qWaitFor([&] { return table()->widget()->hasFocus(); }));
        if (menuKey) {
            // Both positions are empty points, so the place checked below can only come from the
            // selected row.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        } else {
            QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        }
        QMenu* menu = openMenu();
        ASSERT_TRUE(menu) << (menuKey ? "Menu key" : "Shift+F10");
        // At the selected row.
        const QWidget* row = table()->cellForRowAtIndexPath({ 0, 1 })->widget();
        // The menu's position is in screen coordinates, so the row's rectangle is mapped to the
        // screen before comparing.
        EXPECT_TRUE(QRect(row->mapToGlobal(QPoint()), row->size()).contains(menu->pos()));
        choose(menu, "Delete");
        ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == (menuKey ? 1u : 2u); }));
    }
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[0] }));
}

TEST_F(ContextMenu, FavouriteTogglesTheStoredEntryAndPostsEntryThenEntries)
{
    open(entries(3));
    // The first pass sets the flag and the second clears it on the same row. The second title can
    // be chosen only if the reopened menu reflects the first change.
    for (const bool expected : { true, false }) {
        QMenu* menu = rightClickRow(1);
        ASSERT_TRUE(menu);
        // Created after the menu is open and before the choice, and new in each pass, so it holds
        // only what this choice posts.
        PostedNames posted;
        choose(menu, expected ? "Add to Favorites" : "Remove from Favorites");
        ASSERT_TRUE(QTest::qWaitFor([&] { return store()[1].isFavorite == expected; }));
        // Comparing the whole vector also fails on a repeated notification or on the reverse
        // order.
        EXPECT_EQ(posted.names,
            (std::vector<NSString> {
                JournalNotifications::entryUpdated(), JournalNotifications::entriesUpdated() }));
        EXPECT_EQ(store()[1].log, "Entry 1");
        EXPECT_FALSE(store()[0].isFavorite);
        EXPECT_FALSE(store()[2].isFavorite);
    }
}

struct CopyCase {
    const char* name;
    std::optional<QString> text;
};

void PrintTo(const CopyCase& row, std::ostream* out)
{
    *out << row.name;
}

class ContextMenuCopy : public RowsTest, public ::testing::WithParamInterface<CopyCase> { };

TEST_P(ContextMenuCopy, PutsTheEntrysTextOnTheClipboardOrNone)
{
    auto stored = entries(2);
    stored[1].log = GetParam().text;
    open(stored);
    // A known text lets the wait below notice the copy even when the entry has no text: a missing
    // or empty string differs from "earlier" too.
    UIPasteboard::generalPasteboard().setString(QStringLiteral("earlier"));
    QMenu* menu = rightClickRow(1);
    ASSERT_TRUE(menu);
    choose(menu, "Copy");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return UIPasteboard::generalPasteboard().string() != QStringLiteral("earlier"); }));
    const auto copied = UIPasteboard::generalPasteboard().string();
    // For an entry without text, a clipboard with no string and one with an empty string both
    // pass.
    if (GetParam().text)
        EXPECT_EQ(copied, GetParam().text);
    else
        EXPECT_FALSE(copied.has_value() && !copied->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, ContextMenuCopy,
    ::testing::Values(CopyCase { "withText", QStringLiteral("Rain all morning.\nThen sun.") },
        CopyCase { "withoutText", std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContextMenu, NewEntryAddsALastRowAndSelectsNothingNew)
{
    open(entries(3));
    // Read before the right click, so a selection moved by opening the menu would fail the test as
    // well.
    const auto selected = table()->indexPathForSelectedRow();
    QMenu* menu = rightClickRow(1);
    ASSERT_TRUE(menu);
    choose(menu, "New Entry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == 4; }));
    EXPECT_FALSE(store()[3].log);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(table()->indexPathForSelectedRow(), selected);
    EXPECT_NE(editorOf(*scene)->entry()->id, store()[3].id);
}

TEST_F(ContextMenu, OpenInNewWindowShowsTheEntryInANewWindow)
{
    open(entries(3));
    QMenu* menu = rightClickRow(2);
    ASSERT_TRUE(menu);
    choose(menu, "Open in New Window");
    ASSERT_TRUE(QTest::qWaitFor([&] { return application->connectedScenes().size() == 2; }));
    auto opened = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().back());
    ASSERT_TRUE(opened && opened != scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*opened)));
    ASSERT_TRUE(editorOf(*opened)->entry());
    EXPECT_EQ(editorOf(*opened)->entry()->id, store()[2].id);
}

TEST_F(ContextMenu, MorePresentsTheShareSheetAtTheRow)
{
    open(entries(3));
    QMenu* menu = rightClickRow(1);
    ASSERT_TRUE(menu);
    choose(menu, "More");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::dynamic_pointer_cast<UIActivityViewController>(list->presentedViewController())
            != nullptr;
    }));
    auto sheet = list->presentedViewController();
    ASSERT_TRUE(sheet->popoverPresentationController());
    // Compares the cell objects themselves, so the popover must be anchored to the cell the table
    // holds for that row.
    EXPECT_EQ(sheet->popoverPresentationController()->sourceView(),
        table()->cellForRowAtIndexPath({ 0, 1 }));
    sheet->dismissViewControllerAnimated(false);
}

TEST_F(ContextMenu, AddImageAddsThePickedFileToTheEntry)
{
    // Lives until the test ends and then deletes its folder, so the picture exists for as long as
    // the dialog and the import need it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hill.png"));
    // Unequal sides make a swapped width and height show up in the size check.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path, "PNG"));

    open(entries(3));
    QMenu* menu = rightClickRow(1);
    ASSERT_TRUE(menu);
    choose(menu, "Add Image");
    // The menu item leads first to a choice of sources; the file dialog comes only after this
    // button is clicked.
    QPushButton* library = visibleButton(QStringLiteral("Photo Library"));
    ASSERT_TRUE(library);
    QTest::mouseClick(library, Qt::LeftButton);
    QFileDialog* dialog = waitForWindow<QFileDialog>();
    ASSERT_TRUE(dialog);
    chooseInFileDialog(dialog, path);

    ASSERT_TRUE(QTest::qWaitFor([&] { return store()[1].images.size() == 1; }));
    EXPECT_EQ(store()[1].images[0]->size(), QSize(64, 48));
    EXPECT_TRUE(store()[0].images.isEmpty());
    EXPECT_EQ(store()[1].log, "Entry 1");
    EXPECT_TRUE(QTest::qWaitFor([] { return !waitForWindow<QFileDialog>(); }));
}

TEST_F(ContextMenu, DeleteRemovesTheRowsEntryAndUndoBringsItBack)
{
    open(entries(3));
    const auto before = storedIds();
    QMenu* menu = rightClickRow(1);
    ASSERT_TRUE(menu);
    // Starts counting after the menu has opened, and is read before the undo, so the expected
    // single post belongs to Delete alone.
    NotificationCounter posts(JournalNotifications::entriesUpdated());
    choose(menu, "Delete");
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == 2; }));
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(posts.withObjectOrUserInfo, 0);
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[0], before[2] }));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    ASSERT_TRUE(NSUndoManager::shared().canUndo());
    NSUndoManager::shared().undo();
    // Compares ids in order, so the entry must return to its old position with its old id. There
    // is no wait, so undo() has to finish the change before it returns.
    EXPECT_EQ(storedIds(), before);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
}

// A menu left open while the store changes acts on the entry it was opened on, or on nothing.
TEST_F(ContextMenu, StaleMenuNeverDeletesAnotherEntryAndNeverCrashes)
{
    open(entries(4));
    const auto before = storedIds();
    // Opened on before[2]. Once the first entry is removed, row 2 holds before[3], and the
    // expected ids show that Delete then removes neither of them.
    QMenu* menu = rightClickRow(2);
    ASSERT_TRUE(menu);
    // Another window removes the first entry: the menu's row now holds the next entry.
    DataService::shared().removeEntryAt(0);
    choose(menu, "Delete");
    // No change is expected, so there is no condition to poll for; this runs pending events so
    // that a queued action would have acted before the check.
    QTest::qWait(0);
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[1], before[2], before[3] }));

    // The menu of an entry that is gone: the favourite changes nothing, Delete nothing.
    menu = rightClickRow(2);
    ASSERT_TRUE(menu);
    // The store holds before[1], before[2] and before[3], and the menu belongs to before[3].
    // Removing index 2 and then 1 leaves before[1]; in the other order index 2 would already be
    // past the end.
    DataService::shared().removeEntryAt(2);
    DataService::shared().removeEntryAt(1);
    choose(menu, "Add to Favorites");
    QTest::qWait(0);
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[1] }));
    EXPECT_FALSE(store()[0].isFavorite);
    menu = nullptr;

    // Built for a row past the end.
    const auto tree = list->makeContextMenu(Entry::newEntry(), { 0, 7 }, {});
    // With no suggestions the last child is Delete. Its entry was never stored and row 7 lies
    // beyond the single entry left, so performing it must change nothing.
    std::dynamic_pointer_cast<UIAction>(tree->children().back())->perform();
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[1] }));
}

namespace {

// Text typed in the editor and not yet written back stays when a row action changes the entry,
// also once the text has lost the focus to the list (the editor's copy then holds the text).
TEST_F(ContextMenu, FavouriteKeepsTheTextTypedInTheEditor)
{
    open(entries(2));
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor && editor->entry());
    const long shown = 0;
    QPlainTextEdit* edit = editor->textView->textEdit();
    QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    // The click put the cursor wherever it landed; typing has to start at the end to give "Entry 0
    // and more".
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" and more"));

    // As the window system delivers a right click: press, release, then the menu's event.
    const auto [target, point] = targetAt(shown);
    QTest::mousePress(target, Qt::RightButton, {}, point);
    QTest::mouseRelease(target, Qt::RightButton, {}, point);
    QMenu* menu = rightClickRow(shown);
    ASSERT_TRUE(menu);
    choose(menu, "Add to Favorites");
    ASSERT_TRUE(QTest::qWaitFor([&] { return store()[shown].isFavorite; }));
    // Lets updates still queued by the favourite change reach the editor, since one of them could
    // replace the typed text.
    QCoreApplication::processEvents();

    EXPECT_EQ(editorOf(*scene)->textView->text(), QStringLiteral("Entry 0 and more"));
    // Writes the text to the store only now. The flag is checked again afterwards because writing
    // back a copy of the entry from before the change would clear it.
    editorOf(*scene)->writeBackEdits();
    EXPECT_EQ(store()[shown].log, QStringLiteral("Entry 0 and more"));
    EXPECT_TRUE(store()[shown].isFavorite);
}

} // namespace
