#include "Monkey.h"
#include "CrashReport.h"
#include "EventLog.h"
#include "ListInvariants.h"
#include "RandomStore.h"
#include "WindowTargets.h"

#include "app/AppTestSupport.h"

#include "app/AppDelegate.h"

#include "resources/PreferencesWindow.h"

#include <QToolTip>

#include <iostream>
#include <optional>
#include <random>
#include <sstream>

namespace {

// Enough events for every kind to meet every other many times, few enough to finish quickly
// under the sanitizers.
constexpr int defaultEventCount = 1200;

// A run is replayed with the seed and the number of events of its failure message:
// KESTRELPAD_MONKEY_SEED replaces every case's seed, KESTRELPAD_MONKEY_EVENTS the number of
// events, and KESTRELPAD_MONKEY_LOG set prints the whole event log of a run that passes.
std::optional<unsigned> seedFromEnvironment()
{
    bool ok = false;
    const unsigned seed = qEnvironmentVariable("KESTRELPAD_MONKEY_SEED").toUInt(&ok);
    return ok ? std::optional<unsigned>(seed) : std::nullopt;
}

int eventCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("KESTRELPAD_MONKEY_EVENTS", &ok);
    return ok && count >= 0 ? count : defaultEventCount;
}

QtMessageHandler previousMessageHandler = nullptr;

// Random input often lands where nothing takes it, and the offscreen platform cannot raise a
// window or grab the keyboard: both warn every time. Every other message passes on.
void quietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg
        && (text.endsWith(QLatin1String("not accepted by receiving widget"))
            || text.startsWith(QLatin1String("This plugin does not support"))))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, text);
}

// The real application's windows under a seeded stream of random events.
class MonkeyTest : public AppWindowTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        // As the program starts: the delegate answers for the whole application (Preferences).
        auto delegate = std::make_shared<AppDelegate>();
        application->setDelegate(delegate);
        delegate->didFinishLaunchingWithOptions(application.get(), std::nullopt);
        previousMessageHandler = qInstallMessageHandler(quietMessageHandler);
    }

    void TearDown() override
    {
        closeWindowsOutsideScenes();
        AppWindowTest::TearDown();
        application->setDelegate(nullptr);
        qInstallMessageHandler(previousMessageHandler);
    }

    // What releasing the scenes leaves open: the Preferences window, menus, a tool tip.
    static void closeWindowsOutsideScenes()
    {
        QToolTip::hideText();
        for (int tries = 0; tries < 10 && QApplication::activePopupWidget(); ++tries)
            QApplication::activePopupWidget()->close();
        if (PreferencesWindow* preferences = PreferencesWindow::current())
            preferences->close();
    }

    // How to replay this run, for the failure message and the crash report.
    static std::string replayHeader(unsigned seed, int events)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::ostringstream header;
        header << "seed " << seed << ", " << events
               << " events; replay with KESTRELPAD_MONKEY_SEED=" << seed
               << " KESTRELPAD_MONKEY_EVENTS=<the failing event's number + 1> test_monkey"
               << " --gtest_filter='" << test->test_suite_name() << '.' << test->name() << "'";
        return header.str();
    }
};

TEST_P(MonkeyTest, everyListShowsTheStoreThroughRandomEvents)
{
    const unsigned seed = seedFromEnvironment().value_or(GetParam());
    const int events = eventCount();
    std::mt19937 random(seed);
    EventLog log;
    WidgetNames names;
    log.add(fillStoreRandomly(random).toStdString());
    const std::string header = replayHeader(seed, events);
    CrashReport crashReport(log, header);
    Monkey monkey(*application, random, log, names);

    for (int index = 0; index < events; ++index) {
        monkey.step(index);
        if (const std::string failure = listInvariantFailure(*application, names);
            !failure.empty()) {
            ADD_FAILURE() << "after event #" << index << ": " << failure << "\n"
                          << header << "\nlast events:\n"
                          << log.tail();
            return;
        }
    }
    if (qEnvironmentVariableIsSet("KESTRELPAD_MONKEY_LOG"))
        std::cerr << log.tail(log.lines().size());
    monkey.releaseHeldButton();
    // Deferred work (freeing closed scenes, deferred deletions) must keep the lists right too.
    QTest::qWait(0);
    EXPECT_EQ(listInvariantFailure(*application, names), "")
        << "after the events have been handled\n"
        << header << "\nlast events:\n"
        << log.tail();
}

// Each seed is a case of its own, so it runs in a process of its own.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest,
    ::testing::Values(11u, 23u, 37u, 41u, 53u, 67u, 79u, 97u),
    [](const ::testing::TestParamInfo<unsigned>& info) {
        return "seed" + std::to_string(info.param);
    });

} // namespace
