/*
 * Checks the delivery rules of a notification centre by registering recording observers, posting,
 * and comparing what was called. The fixture's observers append a tag to one shared list, so the
 * list shows the order of calls across observers, while an observer's own record shows which
 * notifications it got. The centre is handed raw pointers and does not keep observers alive, so a
 * test must hold the shared pointers for as long as it expects calls. The later tests change
 * registrations, destroy observers or post again from inside a running post. A parameterised suite
 * covers observers that no shared pointer owns, which the centre must refuse.
 */
#include "Observer.h"
#include "support/WarningLog.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace {

const NSString kPing = QStringLiteral("test.Ping");
const NSString kPong = QStringLiteral("test.Pong");

// Each test gets a centre of its own, so registrations never leak between tests.
class NSNotificationCenterTest : public ::testing::Test {
protected:
    NSNotificationCenter center;
    // Handlers made by logging() write here through the fixture pointer. Entries are in call
    // order, so a comparison with this list checks order and number of calls together.
    QStringList calls;

    // An observer that logs its tag under the selector "note:".
    std::shared_ptr<Observer> logging(const QString& tag, Observer::Handler then = {})
    {
        auto observer = Observer::make();
        // The tag is logged before the extra action runs. When that action posts again, the outer
        // observer's tag therefore comes before those of the nested post. Tag and action are
        // captured by copy because the handler outlives this call.
        observer->on("note:", [this, tag, then](const NSNotification& notification) {
            calls << tag;
            if (then)
                then(notification);
        });
        return observer;
    }
};

TEST_F(NSNotificationCenterTest, DeliversSynchronouslyInRegistrationOrder)
{
    auto first = logging("first");
    auto second = logging("second");
    auto third = logging("third");
    // Registration order differs from creation order on purpose, so delivery sorted by creation
    // would give "first", "second", "third" and fail.
    center.addObserver(second.get(), "note:", kPing);
    center.addObserver(first.get(), "note:", kPing);
    center.addObserver(third.get(), "note:", kPing);

    center.postNotificationName(kPing, nullptr);

    // Every observer has run by the time the post returns.
    EXPECT_EQ(calls, QStringList({ "second", "first", "third" }));
}

TEST_F(NSNotificationCenterTest, FiltersByNameAndEmptyNameObservesEverything)
{
    auto ping = logging("ping");
    auto everything = logging("all");
    center.addObserver(ping.get(), "note:", kPing);
    // An empty name matches any notification name, so this observer hears both posts below.
    center.addObserver(everything.get(), "note:", NSString());

    center.postNotificationName(kPong, nullptr);
    center.postNotificationName(kPing, nullptr);

    // The kPong post reaches only "all". The kPing post reaches "ping" and then "all", because
    // "ping" registered first.
    EXPECT_EQ(calls, QStringList({ "all", "ping", "all" }));
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(everything->received.size(), 2u);
    EXPECT_EQ(everything->received[0]->name(), kPong);
    EXPECT_EQ(everything->received[1]->name(), kPing);
}

TEST_F(NSNotificationCenterTest, FiltersBySender)
{
    auto sender = std::make_shared<NSObject>();
    auto otherSender = std::make_shared<NSObject>();
    auto fromSender = logging("fromSender");
    auto fromAnyone = logging("fromAnyone");
    // The fourth argument limits the registration to one sender. The next registration leaves it
    // out and hears any sender, including none.
    center.addObserver(fromSender.get(), "note:", kPing, sender.get());
    center.addObserver(fromAnyone.get(), "note:", kPing);

    center.postNotificationName(kPing, otherSender);
    center.postNotificationName(kPing, nullptr);
    center.postNotificationName(kPing, sender);

    // The first two posts, from another sender and from none, reach only "fromAnyone". The third
    // matches both registrations and follows their order, which gives four entries.
    EXPECT_EQ(calls, QStringList({ "fromAnyone", "fromAnyone", "fromSender", "fromAnyone" }));
    ASSERT_EQ(fromSender->received.size(), 1u);
    EXPECT_EQ(fromSender->received[0]->object(), sender);
}

TEST_F(NSNotificationCenterTest, UserInfoKeepsTypedValues)
{
    auto observer = logging("observer");
    center.addObserver(observer.get(), "note:", kPing);

    center.postNotificationName(
        kPing, nullptr, NSDictionary { { "title", NSString("Hello") }, { "count", 3 } });
    center.postNotificationName(kPing, nullptr);

    ASSERT_EQ(observer->received.size(), 2u);
    // The observer's record keeps the notification, so its user info can still be read after the
    // post has returned.
    const auto& userInfo = observer->received[0]->userInfo();
    ASSERT_TRUE(userInfo.has_value());
    EXPECT_EQ(userInfo->count(), 2);
    // The lookup answers with a pointer that is null when there is no such value, so it has to be
    // checked before the next line reads through it.
    ASSERT_NE(userInfo->objectForKey<NSString>("title"), nullptr);
    EXPECT_EQ(*userInfo->objectForKey<NSString>("title"), "Hello");
    ASSERT_NE(userInfo->objectForKey<int>("count"), nullptr);
    EXPECT_EQ(*userInfo->objectForKey<int>("count"), 3);
    // A value read as another type, or a missing key, is none rather than a wrong value.
    EXPECT_EQ(userInfo->objectForKey<int>("title"), nullptr);
    EXPECT_EQ(userInfo->objectForKey<NSString>("count"), nullptr);
    EXPECT_EQ(userInfo->objectForKey<NSString>("missing"), nullptr);

    // A post without user info delivers no dictionary at all, which a receiver can tell from an
    // empty one.
    EXPECT_FALSE(observer->received[1]->userInfo().has_value());
}

TEST_F(NSNotificationCenterTest, RemoveObserverRemovesEveryRegistration)
{
    auto removed = logging("removed");
    auto kept = logging("kept");
    // One observer is registered twice under the same name, once under another name and once for
    // any name. A registration that outlived the removal would add "removed" to the log in one of
    // the two posts.
    center.addObserver(removed.get(), "note:", kPing);
    center.addObserver(removed.get(), "note:", kPing);
    center.addObserver(removed.get(), "note:", kPong);
    center.addObserver(removed.get(), "note:", NSString());
    center.addObserver(kept.get(), "note:", kPing);

    center.removeObserver(removed.get());
    center.postNotificationName(kPing, nullptr);
    center.postNotificationName(kPong, nullptr);

    EXPECT_EQ(calls, QStringList({ "kept" }));
}

TEST_F(NSNotificationCenterTest, ObserverAddedDuringPostWaitsForTheNextPost)
{
    auto late = logging("late");
    std::vector<std::shared_ptr<Observer>> crowd;
    bool added = false;
    auto adder = logging("adder", [&](const NSNotification&) {
        // Registers on the first call only. Without this guard the second post would add another
        // batch of observers.
        if (std::exchange(added, true))
            return;
        center.addObserver(late.get(), "note:", kPing);
        // Enough registrations to make the centre's storage grow under the running post.
        for (int i = 0; i < 100; ++i) {
            // The vector owns these observers beyond the handler's return. Otherwise they would be
            // destroyed at once and could not be called by the second post.
            crowd.push_back(logging("crowd"));
            center.addObserver(crowd.back().get(), "note:", kPing);
        }
    });
    center.addObserver(adder.get(), "note:", kPing);

    center.postNotificationName(kPing, nullptr);
    EXPECT_EQ(calls, QStringList({ "adder" }));

    calls.clear();
    center.postNotificationName(kPing, nullptr);
    // One adder, one late observer and 100 from the crowd make 102 calls. The adder still comes
    // first, as it registered before the others.
    EXPECT_EQ(calls.size(), 102);
    EXPECT_EQ(calls.value(0), "adder");
    EXPECT_EQ(calls.value(1), "late");
}

TEST_F(NSNotificationCenterTest, ObserverRemovedDuringPostIsNotCalledAfterwards)
{
    // "self" removes itself; its second registration in the same post must not run.
    std::shared_ptr<Observer> self;
    // The handler captures the variable by reference, since it is still null while the handler is
    // being built. A copy would keep that null and remove nothing.
    self = logging("self", [&](const NSNotification&) { center.removeObserver(self.get()); });
    auto victim = logging("victim");
    auto remover
        = logging("remover", [&](const NSNotification&) { center.removeObserver(victim.get()); });
    auto bystander = logging("bystander");
    center.addObserver(self.get(), "note:", kPing);
    center.addObserver(remover.get(), "note:", kPing);
    center.addObserver(self.get(), "note:", kPing);
    center.addObserver(victim.get(), "note:", kPing);
    center.addObserver(bystander.get(), "note:", kPing);

    center.postNotificationName(kPing, nullptr);
    // "self" runs and drops both its registrations, then "remover" drops the victim. The third and
    // fourth entries are passed over, and "bystander" shows that delivery goes on after the gaps.
    EXPECT_EQ(calls, QStringList({ "self", "remover", "bystander" }));

    calls.clear();
    center.postNotificationName(kPing, nullptr);
    // Here "remover" asks again to remove a victim that has no registration left, and that must do
    // no harm.
    EXPECT_EQ(calls, QStringList({ "remover", "bystander" }));
}

TEST_F(NSNotificationCenterTest, DestroyedSharedObserverIsSkipped)
{
    auto gone = logging("gone");
    auto destroyedDuringPost = logging("destroyedDuringPost");
    // Captures the test's own pointer by reference, so the reset drops the owner and destroys the
    // observer before its turn comes. On the second post the pointer is already empty and the
    // reset does nothing.
    auto destroyer
        = logging("destroyer", [&](const NSNotification&) { destroyedDuringPost.reset(); });
    auto kept = logging("kept");
    center.addObserver(gone.get(), "note:", kPing);
    center.addObserver(destroyer.get(), "note:", kPing);
    center.addObserver(destroyedDuringPost.get(), "note:", kPing);
    center.addObserver(kept.get(), "note:", kPing);
    // Destroyed after registering but before any post, without a call to removeObserver().
    gone.reset();

    center.postNotificationName(kPing, nullptr);
    center.postNotificationName(kPing, nullptr);

    EXPECT_EQ(calls, QStringList({ "destroyer", "kept", "destroyer", "kept" }));
}

TEST_F(NSNotificationCenterTest, ObserverMayPostWhileBeingNotified)
{
    // The nested post uses another name. Posting kPing from here would call this same handler
    // again without end.
    auto pinged = logging(
        "pinged", [&](const NSNotification&) { center.postNotificationName(kPong, nullptr); });
    auto ponged = logging("ponged");
    auto afterPing = logging("afterPing");
    center.addObserver(pinged.get(), "note:", kPing);
    center.addObserver(ponged.get(), "note:", kPong);
    center.addObserver(afterPing.get(), "note:", kPing);

    center.postNotificationName(kPing, nullptr);

    // The nested post is delivered whole before the outer one goes on.
    EXPECT_EQ(calls, QStringList({ "pinged", "ponged", "afterPing" }));
}

TEST_F(NSNotificationCenterTest, ObserverWithoutTheSelectorIsPassedOver)
{
    auto deaf = Observer::make();
    auto listener = logging("listener");
    // Registered ahead of the listener, so the test also shows that an observer lacking the
    // selector does not stop delivery to those after it.
    center.addObserver(deaf.get(), "unknown:", kPing);
    center.addObserver(listener.get(), "note:", kPing);

    center.postNotificationName(kPing, nullptr);

    EXPECT_EQ(calls, QStringList({ "listener" }));
}

TEST_F(NSNotificationCenterTest, ObserverWithoutTheSelectorIsReportedOnceOnStandardError)
{
    WarningLog log;
    auto deaf = Observer::make();
    center.addObserver(deaf.get(), "unknown:", kPing);

    center.postNotificationName(kPing, nullptr);
    center.postNotificationName(kPing, nullptr);

    // Two posts meet the same missing selector, yet one warning is expected, so the report is not
    // repeated for each delivery.
    EXPECT_EQ(WarningLog::mentioning({ "unknown:", kPing, "does not respond" }).size(), 1);
}

// Registers with a centre while it is made or while it is destroyed, when nothing owns it.
class SelfRegistering : public Observer {
public:
    enum class When { Constructor, Destructor };

    // The answer goes to a variable outside the object, because in the destructor case the object
    // is gone when the test reads it. An optional left empty means that registration was not even
    // tried.
    SelfRegistering(NSNotificationCenter& center, When when, std::optional<bool>& accepted)
        : m_center(center)
        , m_when(when)
        , m_accepted(accepted)
    {
        // The selector is set up before registering, so a refusal cannot be put down to an
        // observer that does not respond.
        on("note:");
        // A shared pointer takes ownership only once construction has finished, so nothing owns
        // the object at this point, even under make_shared.
        if (m_when == When::Constructor)
            m_accepted = m_center.addObserver(this, "note:", kPing);
    }
    ~SelfRegistering() override
    {
        // The last shared pointer has already let go when the destructor runs, so a registration
        // made here could only leave the centre with an object about to vanish.
        if (m_when == When::Destructor)
            m_accepted = m_center.addObserver(this, "note:", kPing);
    }

private:
    // Used by the destructor, so the centre has to outlive this object.
    NSNotificationCenter& m_center;
    When m_when;
    std::optional<bool>& m_accepted;
};

struct UnownedObserverCase {
    const char* name;
    // Registers an observer that no shared pointer owns; returns what the centre answered.
    std::function<bool(NSNotificationCenter&, std::vector<std::shared_ptr<NSObject>>& kept)>
        registerUnowned;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const UnownedObserverCase& row, std::ostream* out)
{
    *out << row.name;
}

class UnownedObserverTest : public ::testing::TestWithParam<UnownedObserverCase> { };

TEST_P(UnownedObserverTest, IsRefusedWithAWarningAndNeverCalled)
{
    WarningLog log;
    NSNotificationCenter center;
    // Holds observers that must stay alive after the row's function returns, so that a wrongly
    // accepted one would be called by the post below and show it in its record.
    std::vector<std::shared_ptr<NSObject>> kept;
    auto listener = Observer::make();
    listener->on("note:");
    center.addObserver(listener.get(), "note:", kPing);

    EXPECT_FALSE(GetParam().registerUnowned(center, kept));
    // The "onTheStack" row posts once by itself, so the listener may already have one
    // notification. The count must then go from 1 to 2, and in the other rows from 0 to 1.
    const size_t before = listener->received.size();
    center.postNotificationName(kPing, nullptr);

    EXPECT_EQ(WarningLog::mentioning({ "refused", kPing }).size(), 1);
    // The cast holds because the rows put only Observer-derived objects in this list. For rows
    // that keep nothing the loop does not run.
    for (const auto& object : kept)
        EXPECT_TRUE(std::static_pointer_cast<Observer>(object)->received.empty());
    // The refusal leaves the other registrations as they were.
    EXPECT_EQ(listener->received.size(), before + 1);
}

// The last argument names each test after its row. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Registrations, UnownedObserverTest,
    ::testing::Values(
        UnownedObserverCase { "onTheStack",
            [](NSNotificationCenter& center, std::vector<std::shared_ptr<NSObject>>&) {
                Observer plain;
                plain.on("note:", [](const NSNotification&) { ADD_FAILURE() << "called"; });
                const bool accepted = center.addObserver(&plain, "note:", kPing);
                // Posts while the stack object is still in scope, so a wrongly kept registration
                // fails through the handler and not by a call on a dead object.
                center.postNotificationName(kPing, nullptr);
                return accepted;
            } },
        UnownedObserverCase { "fromItsConstructor",
            [](NSNotificationCenter& center, std::vector<std::shared_ptr<NSObject>>& kept) {
                std::optional<bool> accepted;
                kept.push_back(std::make_shared<SelfRegistering>(
                    center, SelfRegistering::When::Constructor, accepted));
                // Falls back to true, the failing answer, so a registration that was never
                // attempted cannot pass for a refusal.
                return accepted.value_or(true);
            } },
        UnownedObserverCase { "fromItsDestructor",
            [](NSNotificationCenter& center, std::vector<std::shared_ptr<NSObject>>&) {
                std::optional<bool> accepted;
                // The returned pointer is a temporary that dies at the end of this statement. The
                // destructor has therefore filled in the answer before the next line reads it.
                std::make_shared<SelfRegistering>(
                    center, SelfRegistering::When::Destructor, accepted);
                return accepted.value_or(true);
            } },
        UnownedObserverCase { "null",
            [](NSNotificationCenter& center, std::vector<std::shared_ptr<NSObject>>&) {
                return center.addObserver(nullptr, "note:", kPing);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NSNotificationCenterTest, ObserversThatDiedUnremovedAreNeverCalled)
{
    // Many observers die without removing themselves while new ones come and go, so a new
    // object may take a dead one's address; only the living are ever called.
    std::vector<std::shared_ptr<Observer>> living;
    for (int round = 0; round < 50; ++round) {
        auto dying = logging("dead");
        center.addObserver(dying.get(), "note:", kPing);
        // Freed before the next observer is made, which gives the allocator the chance to hand out
        // the same address again.
        dying.reset();
        living.push_back(logging("alive"));
        center.addObserver(living.back().get(), "note:", kPing);
    }

    center.postNotificationName(kPing, nullptr);

    // One living observer per round makes 50 calls. A stale registration matched by address alone
    // would call a newcomer a second time and make the list longer.
    EXPECT_EQ(calls, QStringList(50, QStringLiteral("alive")));
}

} // namespace
