/*
 * Checks the shared journal store: what adding, updating and removing do to its list of entries,
 * and which notifications they post. The store is one object for the whole process, so the fixture
 * refills it before each of its tests and sets a flag that tells the start-up check the original
 * content is gone. A StoreLog made just before the call under test copies the list at every post,
 * which shows both the order of the posts and whether the change was already in place. Tests also
 * write to the list directly, since update has to cope with that.
 */
#include "support/QtPrinters.h"
#include "support/SelectorObserver.h"

#include "foundation/NSNotification.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUndoManager.h"
#include "model/DataService.h"

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <thread>

namespace {

// Set by every test that changes the store, so the start-up check knows whether it still
// sees the store as it was made.
bool storeTouched = false;

// Records the store's notifications from the default centre, with the entries observers saw.
class StoreLog {
public:
    // One notification as it arrived. The entries are held by value, so later changes to the store
    // don't alter what the observer is recorded as having seen.
    struct Post {
        NSString name;
        NSObjectPtr object;
        std::optional<NSDictionary> userInfo;
        ChunkedList<Entry> entriesSeen;
    };

    StoreLog()
    {
        // The answer runs while the store is posting, which is why reading the shared entries here
        // gives their state at that moment. It captures this, so the log must stay at one address;
        // copying is deleted below.
        m_observer->answer("record:", [this](const NSObjectPtr& argument) {
            const auto notification = std::dynamic_pointer_cast<NSNotification>(argument);
            ASSERT_TRUE(notification);
            posts.push_back({ notification->name(), notification->object(),
                notification->userInfo(), DataService::shared().entries });
        });
        auto& center = NSNotificationCenter::defaultCenter();
        center.addObserver(m_observer.get(), "record:", JournalNotifications::entriesUpdated());
        center.addObserver(m_observer.get(), "record:", JournalNotifications::entryUpdated());
    }
    // Removes the observer while it still exists, as m_observer is released only after this body
    // has run. Without it, a later test's posts could still be directed at a log that has gone.
    ~StoreLog() { NSNotificationCenter::defaultCenter().removeObserver(m_observer.get()); }
    StoreLog(const StoreLog&) = delete;
    StoreLog& operator=(const StoreLog&) = delete;

    std::vector<NSString> names() const
    {
        std::vector<NSString> result;
        for (const Post& post : posts)
            result.push_back(post.name);
        return result;
    }

    std::vector<Post> posts;

private:
    std::shared_ptr<SelectorObserver> m_observer = SelectorObserver::make();
};

// Uses one fixed date, so two calls with the same arguments build entries with the same fields. A
// null text gives an entry without text, while "" gives one whose text is present but empty.
Entry entry(const char* id, const char* text = nullptr)
{
    return Entry { id, NSDate { 700000000 }, text ? std::optional<NSString>(text) : std::nullopt,
        {}, false };
}

// Keeps order and duplicates, so a comparison checks positions as well as membership.
std::vector<NSString> idsOf(const ChunkedList<Entry>& entries)
{
    std::vector<NSString> ids;
    for (const Entry& stored : entries)
        ids.push_back(stored.id);
    return ids;
}

class DataServiceTest : public ::testing::Test {
protected:
    // Direct assignment replaces whatever an earlier test left in the shared store. The flag is
    // set here once for all tests built on this fixture.
    void SetUp() override
    {
        storeTouched = true;
        store().entries = { entry("A", "first"), entry("B", "second"), entry("C", "third") };
    }

    static DataService& store() { return DataService::shared(); }
};

// Needs the store as it was first made. Tests that refill it set storeTouched, so if one of them
// runs earlier in the process, through shuffling or a repeated run, this test is skipped instead
// of failing.
TEST(DataServiceStart, HoldsOneNewEntry)
{
    if (storeTouched)
        GTEST_SKIP() << "another test in this process changed the store first";
    const auto& entries = DataService::shared().entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id.size(), 36);
    EXPECT_FALSE(entries[0].log.has_value());
    EXPECT_TRUE(entries[0].images.isEmpty());
    EXPECT_FALSE(entries[0].isFavorite);
    EXPECT_LE(entries[0].dateCreated, NSDate::date());
}

// Compares with literal texts. The other tests obtain the names from the same functions as they
// expect them from, so they would not notice a changed text.
TEST(DataServiceNames, AreTheStoresNotificationTexts)
{
    EXPECT_EQ(JournalNotifications::entriesUpdated(), "quorvane.Kestrelpad.EntriesUpdated");
    EXPECT_EQ(JournalNotifications::entryUpdated(), "quorvane.Kestrelpad.EntryUpdated");
}

// The eight threads wait at the barrier and then call shared() together; each must get the same
// address. This is a first use only in a process where nothing has called shared() before, as when
// the test runs by itself.
TEST(DataServiceShared, IsCreatedOnceUnderConcurrentFirstUse)
{
    constexpr int threadCount = 8;
    std::barrier start(threadCount);
    std::vector<DataService*> seen(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // its own slot, and the joins below come before the slots are read, so no lock is needed.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &DataService::shared();
        });
    }
    for (auto& thread : threads)
        thread.join();

    for (DataService* service : seen)
        EXPECT_EQ(service, &DataService::shared());
    if (!storeTouched) {
        EXPECT_EQ(DataService::shared().entries.size(), 1u);
    }
}

TEST_F(DataServiceTest, AddAppendsAndPostsEntriesUpdatedOnce)
{
    StoreLog log;
    // The store never checks ids: an entry that shares one is added all the same.
    const Entry added = entry("A", "another with the same id");
    store().add(added);

    EXPECT_EQ(idsOf(store().entries), std::vector<NSString>({ "A", "B", "C", "A" }));
    EXPECT_EQ(store().entries.back().log, added.log);
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].name, JournalNotifications::entriesUpdated());
    EXPECT_EQ(log.posts[0].object, nullptr);
    EXPECT_FALSE(log.posts[0].userInfo.has_value());
    // Observers already see the new content.
    EXPECT_EQ(log.posts[0].entriesSeen.size(), 4u);
}

TEST_F(DataServiceTest, UpdateOfAnUnknownIdChangesNothing)
{
    StoreLog log;
    // A copy, not a reference: a reference would follow the store and compare equal to it whatever
    // update did.
    const auto before = store().entries;
    store().update(entry("Z", "nobody"));

    EXPECT_EQ(store().entries, before);
    EXPECT_EQ(idsOf(store().entries), idsOf(before));
    EXPECT_TRUE(log.posts.empty());
}

struct Unchanged {
    const char* name;
    std::optional<NSString> storedText;
    std::optional<NSString> givenText;

    friend void PrintTo(const Unchanged& row, std::ostream* out) { *out << row.name; }
};

class DataServiceUnchangedTest : public DataServiceTest,
                                 public ::testing::WithParamInterface<Unchanged> { };

// The given entry is copied from the stored one and differs from it at most in its text, so the
// text alone decides the outcome.
TEST_P(DataServiceUnchangedTest, UpdateWithAnEqualEntryKeepsTheStoredValue)
{
    store().entries[1].log = GetParam().storedText;
    Entry given = store().entries[1];
    given.log = GetParam().givenText;
    StoreLog log;

    store().update(given);

    EXPECT_TRUE(log.posts.empty());
    // Optionals tell an absent text from an empty one. In the row EmptyForAbsent this fails if
    // update writes the empty text over the missing one, even though it counts the two as equal.
    EXPECT_EQ(store().entries[1].log, GetParam().storedText);
}

INSTANTIATE_TEST_SUITE_P(Rows, DataServiceUnchangedTest,
    ::testing::Values(Unchanged { "SameText", NSString("second"), NSString("second") },
        Unchanged { "EmptyForAbsent", std::nullopt, NSString() },
        Unchanged { "AbsentForEmpty", NSString(), std::nullopt }));

struct Change {
    const char* name;
    std::function<void(Entry&)> apply;

    // gtest finds this by argument-dependent lookup and shows the row's name in its messages in
    // place of the struct's bytes.
    friend void PrintTo(const Change& row, std::ostream* out) { *out << row.name; }
};

class DataServiceChangeTest : public DataServiceTest,
                              public ::testing::WithParamInterface<Change> { };

// Each row edits a copy of the middle entry, so the neighbours on both sides can show that nothing
// else moved or changed.
TEST_P(DataServiceChangeTest, UpdateReplacesInPlaceThenPostsBoth)
{
    const auto before = store().entries;
    Entry changed = before[1];
    GetParam().apply(changed);
    // A row whose edit made no difference would have update do nothing, and the failures below
    // would then point at the store and not at the row.
    ASSERT_FALSE(changed == before[1]);
    StoreLog log;

    store().update(changed);

    ASSERT_EQ(store().entries.size(), 3u);
    EXPECT_EQ(idsOf(store().entries), std::vector<NSString>({ "A", "B", "C" }));
    EXPECT_TRUE(store().entries[1] == changed);
    EXPECT_EQ(store().entries[1].log, changed.log);
    EXPECT_TRUE(store().entries[0] == before[0]);
    EXPECT_TRUE(store().entries[2] == before[2]);

    // The post about the single entry comes before the one about the list. This check stops the
    // test on any other outcome, so the two indexes used below are valid.
    ASSERT_EQ(log.names(),
        std::vector<NSString>(
            { JournalNotifications::entryUpdated(), JournalNotifications::entriesUpdated() }));
    const auto& entryPost = log.posts[0];
    EXPECT_EQ(entryPost.object, nullptr);
    ASSERT_TRUE(entryPost.userInfo.has_value());
    EXPECT_EQ(entryPost.userInfo->count(), 1);
    const Entry* notified = entryPost.userInfo->objectForKey<Entry>("entry");
    ASSERT_NE(notified, nullptr);
    EXPECT_EQ(notified->id, "B");
    EXPECT_TRUE(*notified == changed);

    const auto& entriesPost = log.posts[1];
    EXPECT_EQ(entriesPost.object, nullptr);
    EXPECT_FALSE(entriesPost.userInfo.has_value());

    // Both observers read the store after the change.
    for (const auto& post : log.posts) {
        ASSERT_EQ(post.entriesSeen.size(), 3u);
        EXPECT_TRUE(post.entriesSeen[1] == changed);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DataServiceChangeTest,
    ::testing::Values(Change { "FavouriteToggled", [](Entry& e) { e.isFavorite = !e.isFavorite; } },
        Change { "TextChanged", [](Entry& e) { e.log = NSString("rewritten"); } },
        Change { "TextRemoved", [](Entry& e) { e.log.reset(); } },
        Change { "ImageAdded", [](Entry& e) {
                    e.images.append(std::make_shared<UIImage>(QImage(2, 2, QImage::Format_RGB32)));
                } }));

// The given entry equals the first twin and differs from the second. An update that stopped at its
// first match would find nothing to change, leave "stale" in place and post nothing.
TEST_F(DataServiceTest, UpdateConsidersEveryEntryWithTheId)
{
    Entry twinEqual = entry("T", "twin");
    Entry twinStale = entry("T", "stale");
    store().entries = { entry("A"), twinEqual, entry("B"), twinStale };
    StoreLog log;

    Entry given = twinEqual;
    given.log = NSString("twin");
    store().update(given);

    // The stale twin is replaced; the one already equal is kept as stored.
    EXPECT_EQ(idsOf(store().entries), std::vector<NSString>({ "A", "T", "B", "T" }));
    EXPECT_EQ(store().entries[1].log, NSString("twin"));
    EXPECT_EQ(store().entries[3].log, NSString("twin"));
    EXPECT_EQ(log.names(),
        std::vector<NSString>(
            { JournalNotifications::entryUpdated(), JournalNotifications::entriesUpdated() }));

    // Forgets the first pair of posts, so the count below covers the second update alone.
    log.posts.clear();
    Entry favourite = given;
    favourite.isFavorite = true;
    store().update(favourite);
    EXPECT_TRUE(store().entries[1].isFavorite);
    EXPECT_TRUE(store().entries[3].isFavorite);
    EXPECT_EQ(log.posts.size(), 2u) << "one pair of posts however many entries changed";
}

// A large store is read chunk by chunk from what earlier updates saw of it: entries with the id
// in far-apart chunks are all found, after direct writes that move and rename entries too.
TEST_F(DataServiceTest, UpdateFindsEveryEntryWithTheIdInALargeStore)
{
    const size_t count = 10 * ChunkedList<Entry>::chunkSize;
    ChunkedList<Entry> entries;
    for (size_t i = 0; i < count; ++i)
        entries.push_back(entry(QByteArray::number(qulonglong(i)).constData()));
    // One match near each end of ten chunks. The other ids are decimal numbers, so none of them
    // equals "T" or "unknown" by chance.
    entries[5] = entry("T");
    entries[count - 5] = entry("T");
    store().entries = entries;
    store().update(entry("unknown")); // the store as seen so far

    // The erase moves the two matches from 5 to 4 and from count - 5 to count - 6. The middle id
    // is written after the erase and so stays at count / 2.
    store().entries.erase(store().entries.begin());
    store().entries[count / 2].id = NSString("T");
    Entry favourite = entry("T");
    favourite.isFavorite = true;
    StoreLog log;
    store().update(favourite);

    for (const size_t position : { size_t(4), count / 2, count - 6 })
        EXPECT_TRUE(store().entries[position].isFavorite) << position;
    EXPECT_EQ(log.posts.size(), 2u);
    size_t favourites = 0;
    for (const Entry& stored : store().entries)
        favourites += stored.isFavorite;
    // Exactly the three matches: a higher count would mean that entries with other ids had been
    // overwritten.
    EXPECT_EQ(favourites, 3u);
}

// Callers write entries directly between updates; update must still find entries by id.
struct DirectWrite {
    // The position is where the written entry stands after the second write, and write answers the
    // id expected there. The two must agree in each row.
    const char* name;
    std::function<NSString(ChunkedList<Entry>&)> write; // answers the id written
    size_t position;

    friend void PrintTo(const DirectWrite& row, std::ostream* out) { *out << row.name; }
};

class DataServiceDirectWriteTest : public DataServiceTest,
                                   public ::testing::WithParamInterface<DirectWrite> { };

TEST_P(DataServiceDirectWriteTest, UpdateFindsTheEntryAfterTheWrite)
{
    // Each write is made twice, with an update between, so the store has seen the first.
    store().update(entry("unknown"));
    GetParam().write(store().entries);
    store().update(entry("unknown"));
    const NSString id = GetParam().write(store().entries);

    const size_t position = GetParam().position;
    // Copied from the store after the second write, so it carries the new id. The flag makes it
    // differ from what is stored, as an equal entry would not be replaced.
    Entry changed = store().entries[position];
    changed.isFavorite = true;
    StoreLog log;
    store().update(changed);

    EXPECT_TRUE(store().entries[position].isFavorite);
    EXPECT_EQ(store().entries[position].id, id);
    EXPECT_EQ(log.posts.size(), 2u);
}

// The store's entries may point straight into this array, so it has static storage and outlives
// the test; they stay in the store until something replaces them. It is not const because the row
// below rewrites it.
char16_t rawId[] = u"RAW0";

INSTANTIATE_TEST_SUITE_P(Rows, DataServiceDirectWriteTest,
    ::testing::Values(DirectWrite { "ElementReplaced",
                          [](ChunkedList<Entry>& entries) {
                              entries[1] = entry("D", "replacement");
                              return NSString("D");
                          },
                          1 },
        DirectWrite { "FrontErased",
            [](ChunkedList<Entry>& entries) {
                // The writes turn A, B, C into B, C and then into C, so the expected id at
                // position 0 is C.
                entries.erase(entries.begin());
                return entries[0].id;
            },
            0 },
        DirectWrite { "IdEditedInPlace",
            [](ChunkedList<Entry>& entries) {
                // The list keeps its size and the entry its place; only a character changes. "B"
                // is 66, so the first write makes it 82, "R", and the second 98, "b".
                entries[1].id[0] = QChar(entries[1].id[0].unicode() + 16);
                return entries[1].id;
            },
            1 },
        DirectWrite { "RawTextRewritten",
            [](ChunkedList<Entry>& entries) {
                // New characters at the same address: the store holds no raw text, so it reads it
                // again.
                rawId[3] = rawId[3] == u'1' ? u'2' : u'1';
                // fromRawData does not copy, so the stored id reads rawId itself. The last digit
                // goes from 0 to 1 and then to 2, which also changes the id stored by the first
                // write. The answer below is made with fromUtf16, which does copy.
                entries[2].id = NSString::fromRawData(reinterpret_cast<const QChar*>(rawId), 4);
                return NSString::fromUtf16(rawId);
            },
            2 }));

TEST_F(DataServiceTest, RemovingEverythingThroughCallersThenAddingGivesOne)
{
    StoreLog log;
    // Ends only because each call takes one entry away. Three entries give three posts, and the
    // last observer finds the list empty.
    while (!store().entries.empty())
        store().removeEntryAt(0);

    EXPECT_TRUE(store().entries.empty());
    ASSERT_EQ(log.posts.size(), 3u);
    for (const auto& post : log.posts) {
        EXPECT_EQ(post.name, JournalNotifications::entriesUpdated());
        EXPECT_EQ(post.object, nullptr);
        EXPECT_FALSE(post.userInfo.has_value());
    }
    EXPECT_TRUE(log.posts.back().entriesSeen.empty());

    const Entry fresh = Entry::newEntry();
    store().add(fresh);
    ASSERT_EQ(store().entries.size(), 1u);
    EXPECT_EQ(store().entries[0].id, fresh.id);
}

} // namespace

// The position is signed, so that a row can ask for one before the start.
struct RemovalCase {
    const char* name;
    qsizetype position;
    // The text of the removed entry; none when nothing is removed.
    const char* removed;
};

// Has to stay in the namespace of RemovalCase, where gtest's lookup by argument type finds it.
void PrintTo(const RemovalCase& row, std::ostream* out)
{
    *out << row.name;
}

class Removal : public DataServiceTest, public ::testing::WithParamInterface<RemovalCase> { };

TEST_P(Removal, RemovesThePositionAndPostsOnceOrDoesNothing)
{
    store().entries = { entry("1", "a"), entry("2", "b"), entry("3", "c") };
    StoreLog log;

    const std::optional<Entry> removed = store().removeEntryAt(GetParam().position);

    // Rows without an expected text stop here: they want no answer, no post and all three entries
    // kept.
    if (!GetParam().removed) {
        EXPECT_FALSE(removed.has_value());
        EXPECT_EQ(store().entries.size(), 3u);
        EXPECT_TRUE(log.posts.empty());
        return;
    }
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ(removed->log, QString::fromLatin1(GetParam().removed));
    ASSERT_EQ(store().entries.size(), 2u);
    // The three texts differ, so a remaining entry with the removed text would mean that the wrong
    // one was taken out.
    for (const Entry& kept : store().entries)
        EXPECT_NE(kept.log, removed->log);
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].name, JournalNotifications::entriesUpdated());
}

INSTANTIATE_TEST_SUITE_P(Positions, Removal,
    ::testing::Values(RemovalCase { "first", 0, "a" }, RemovalCase { "middle", 1, "b" },
        RemovalCase { "last", 2, "c" }, RemovalCase { "beforeTheStart", -1, nullptr },
        RemovalCase { "pastTheEnd", 3, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Undoing a removal puts the entry back at its position and posts; redo removes that entry
// again, found by its id when the entries around it have moved; an out-of-range removal
// leaves nothing to undo.
TEST_F(DataServiceTest, ARemovalIsUndoneInPlaceAndRedoneByItsId)
{
    NSUndoManager& undo = NSUndoManager::shared();
    // The undo manager is shared like the store, and the fixture does not clear it. Actions left
    // by earlier tests would make canUndo true below.
    undo.removeAllActions();
    store().removeEntryAt(7);
    EXPECT_FALSE(undo.canUndo());

    store().removeEntryAt(1);
    ASSERT_EQ(undo.undoActionName(), "Delete Entry");
    // Made after the removal, so the log holds the undo's post alone.
    StoreLog log;
    undo.undo();
    EXPECT_EQ(idsOf(store().entries), (std::vector<NSString> { "A", "B", "C" }));
    EXPECT_EQ(log.names(), std::vector<NSString> { JournalNotifications::entriesUpdated() });
    EXPECT_EQ(undo.redoActionName(), "Delete Entry");

    // B now stands first and A second. A redo that went by the old position, 1, would remove A;
    // finding B by its id leaves A.
    store().entries = { entry("B", "second"), entry("A", "first") };
    undo.redo();
    EXPECT_EQ(idsOf(store().entries), std::vector<NSString> { "A" });

    // Fewer entries than before: the entry goes back at the end.
    store().entries.clear();
    // Depends on the redo having registered an undo of its own, as the first one was used up
    // above.
    undo.undo();
    EXPECT_EQ(idsOf(store().entries), std::vector<NSString> { "B" });
}

} // namespace
