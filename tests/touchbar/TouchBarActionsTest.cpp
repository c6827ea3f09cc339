/*
 * Presses the strip's buttons in a shown window and checks what each press does to the store, the
 * clipboard and the posted notifications. A table of cases drives one parameterised test: fill the
 * store, select a row or none, mark the clipboard, start recording posts, press, then compare.
 * Three further tests cover a repeated press, undo, and a selection the store no longer covers.
 * The tests share the DataService and pasteboard singletons, so each one fills the store before it
 * opens a window.
 */
#include "TouchBarTestSupport.h"

#include "model/JournalNotifications.h"

namespace {

// The notifications of the journal, in the order they came.
class JournalPosts {
public:
    JournalPosts()
    {
        for (const NSString& name :
            { JournalNotifications::entryUpdated(), JournalNotifications::entriesUpdated() }) {
            // A selector per notification gives each its own handler, which is how the handler
            // knows the name to record. The name is captured by value because the loop's list is
            // gone when a post arrives.
            const SEL selector = "posted" + name.toStdString() + ":";
            m_observer->answer(selector, [this, name](const NSObjectPtr&) { names << name; });
            NSNotificationCenter::defaultCenter().addObserver(m_observer.get(), selector, name);
        }
    }
    // The handlers write to this object through a captured pointer, so the observer has to leave
    // the center before the object dies.
    ~JournalPosts() { NSNotificationCenter::defaultCenter().removeObserver(m_observer.get()); }
    JournalPosts(const JournalPosts&) = delete;
    JournalPosts& operator=(const JournalPosts&) = delete;

    QStringList names;

private:
    std::shared_ptr<SelectorObserver> m_observer = SelectorObserver::make();
};

// The texts of the favourite entries in store order. A favourite without text counts as an empty
// string, so it still shows up in a comparison.
QStringList favourites()
{
    QStringList texts;
    for (const Entry& entry : std::as_const(DataService::shared().entries)) {
        if (entry.isFavorite)
            texts << entry.log.value_or(QString());
    }
    return texts;
}

// One case of the table: the button and row to press with, and the whole state expected
// afterwards, including the parts that must stay as they were.
struct Press {
    const char* name;
    QString button;
    // The row clicked before the press; none deselects every row.
    std::optional<long> row;
    QStringList stored;
    QStringList favourites;
    // What the clipboard holds after the press; it held "before" ahead of it.
    std::optional<QString> clipboard;
    QStringList posts;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Press& press, std::ostream* out)
{
    *out << press.name;
}

// The TEST_F tests below use this fixture too; they have no parameter, so they must not call
// GetParam().
class StripButton : public TouchBarWindowTest, public ::testing::WithParamInterface<Press> { };

// A press on the strip runs the list's action on the selected row, through the store.
TEST_P(StripButton, RunsTheListsActionOnTheSelectedRow)
{
    const Press& press = GetParam();
    fillStore({ "one", "two", "three" });
    // Row 2 loses its text before the window opens, which gives the table an entry that has
    // nothing to copy.
    DataService::shared().entries[2].log = std::nullopt;
    auto scene = openShownWindow();
    clickRow(*scene, press.row.value_or(0));
    // Without a row in the case, row 0 was clicked all the same and is deselected here, so the
    // list has been used but has no selection.
    if (!press.row) {
        listOf(*scene)->tableView()->deselectRowAtIndexPath(
            NSIndexPath::indexPathForRow(0, 0), false);
        ASSERT_EQ(selectedRow(*scene), std::nullopt);
    }
    UIPasteboard::generalPasteboard().setString(QStringLiteral("before"));
    // Recording starts after the set-up, so only posts caused by the press are compared.
    JournalPosts posts;

    pressStripButton(*scene, press.button);

    EXPECT_EQ(storedTexts(), press.stored);
    EXPECT_EQ(favourites(), press.favourites);
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), press.clipboard);
    // On other platforms the helper returns nullopt, which would not match the cases that expect
    // text.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        EXPECT_EQ(clipboardOfAnotherProgram(), press.clipboard);
    }
    EXPECT_EQ(posts.names, press.posts);
    // The list shows the store, and the strip stays with the list.
    EXPECT_EQ(listOf(*scene)->tableView()->numberOfRowsInSection(0), press.stored.size());
    EXPECT_TRUE(stripButton(*scene, addEntryItem));
}

const QString entryUpdated = JournalNotifications::entryUpdated();
const QString entriesUpdated = JournalNotifications::entriesUpdated();

INSTANTIATE_TEST_SUITE_P(Presses, StripButton,
    ::testing::Values(Press { "NewEntry", addEntryItem, 1, { "one", "two", "<none>", "<none>" }, {},
                          "before", { entriesUpdated } },
        Press { "NewEntryWithoutSelection", addEntryItem, std::nullopt,
            { "one", "two", "<none>", "<none>" }, {}, "before", { entriesUpdated } },
        Press { "Copy", copyItem, 1, { "one", "two", "<none>" }, {}, "two", {} },
        Press { "CopyOfAnEntryWithoutText", copyItem, 2, { "one", "two", "<none>" }, {},
            std::nullopt, {} },
        Press { "CopyWithoutSelection", copyItem, std::nullopt, { "one", "two", "<none>" }, {},
            "before", {} },
        Press { "Favorite", favoriteItem, 1, { "one", "two", "<none>" }, { "two" }, "before",
            { entryUpdated, entriesUpdated } },
        Press { "FavoriteWithoutSelection", favoriteItem, std::nullopt, { "one", "two", "<none>" },
            {}, "before", {} },
        Press { "Delete", deleteItem, 1, { "one", "<none>" }, {}, "before", { entriesUpdated } },
        Press { "DeleteWithoutSelection", deleteItem, std::nullopt, { "one", "two", "<none>" }, {},
            "before", {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripButton, FavoriteTwiceGivesTheFlagBack)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    clickRow(*scene, 0);
    pressStripButton(*scene, favoriteItem);
    EXPECT_EQ(favourites(), QStringList({ "one" }));
    // Row 0 is not clicked again, so the selection has to survive the first press for this one to
    // reach the same entry.
    pressStripButton(*scene, favoriteItem);
    EXPECT_EQ(favourites(), QStringList());
}

TEST_F(StripButton, DeleteIsUndoneFromTheEditMenu)
{
    fillStore({ "one", "two", "three" });
    auto scene = openShownWindow();
    clickRow(*scene, 1);
    pressStripButton(*scene, deleteItem);
    ASSERT_EQ(storedTexts(), QStringList({ "one", "three" }));
    // The deleted entry was the editor's: no other row is selected.
    EXPECT_EQ(selectedRow(*scene), std::nullopt);

    // Undo puts the entry back at its old index 1, between its neighbours, not at the end.
    choose(*scene, "edit", UIStandardAction::undo);
    EXPECT_EQ(storedTexts(), QStringList({ "one", "two", "three" }));
}

// A selected row that the store no longer has (it shrank without telling the list) removes and
// changes nothing.
TEST_F(StripButton, ARowPastTheEndOfTheStoreDoesNothing)
{
    fillStore({ "one", "two", "three" });
    auto scene = openShownWindow();
    clickRow(*scene, 2);
    auto& entries = DataService::shared().entries;
    // Erasing straight from the store posts nothing, so the list still has row 2 selected while
    // only index 0 exists.
    entries.erase(entries.begin() + 1, entries.end());
    UIPasteboard::generalPasteboard().setString(QStringLiteral("before"));
    JournalPosts posts;

    // New Entry is left out because it needs no selected row and would add an entry.
    for (const QString& button : { deleteItem, favoriteItem, copyItem })
        pressStripButton(*scene, button);

    EXPECT_EQ(storedTexts(), QStringList({ "one" }));
    EXPECT_EQ(favourites(), QStringList());
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "before");
    EXPECT_EQ(posts.names, QStringList());
}

} // namespace
