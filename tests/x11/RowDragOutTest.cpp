/*
 * Drags the middle one of three table rows out of a real window with xdotool and checks what the
 * drop leads to: a second window showing that entry, or no new window. Each case gives a drop
 * point, and some first start this same executable again as a foreign window, steered by an
 * environment variable and heard through its standard output. The first window must be in place
 * before the row's screen position is taken, and the other program must have said "ready" before
 * the pointer moves.
 */
#include "X11Pointer.h"

#include "app/AppTestSupport.h"

#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <QStandardPaths>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>

namespace {

using X11Pointer::xdotool;

const char* const dropTargetVariable = "KESTRELPAD_DROP_TARGET";
// Covers x 100 to 499 and y 500 to 799, so the drop point (300, 650) of two cases falls inside it,
// while the first window, starting at x 800, stays clear of it.
const QRect targetGeometry(100, 500, 400, 300);

// The other program of RowDragOutTest (this test program started again): a window that takes
// every drag dropped on it ("accept") or refuses every one ("refuse"), as another desktop
// program does.
TEST(RowDropTargetProgram, TakesOrRefusesWhatIsDropped)
{
    const QString mode = qEnvironmentVariable(dropTargetVariable);
    // An ordinary run of the whole test program leaves the variable unset and passes over this
    // test.
    if (mode.isEmpty())
        GTEST_SKIP() << "started by RowDragOutTest as another program's window";
    class Target : public QWidget {
    public:
        bool dropped = false;

    protected:
        void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
        void dropEvent(QDropEvent* event) override
        {
            event->acceptProposedAction();
            // The test compares this whole line, so one more format in the drag would make it
            // fail. std::endl flushes, since output to a pipe is otherwise held back in a buffer.
            std::cout << "took " << event->mimeData()->formats().join(' ').toStdString()
                      << std::endl;
            dropped = true;
        }
    } target;
    // Refusing means not registering for drops at all: the window still lies under the pointer,
    // but neither handler above is called.
    target.setAcceptDrops(mode == QLatin1String("accept"));
    target.setGeometry(targetGeometry);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    std::cout << "ready" << std::endl;
    (void)QTest::qWaitFor([&] { return target.dropped; }, 30'000);
}

// Where a row dragged out of the real window through the X server lets go, and whether a
// second window then shows its entry there.
struct DropCase {
    const char* name;
    // The mode handed to the other program, or null when the case needs no such window.
    const char* otherProgram;
    QPoint drop;
    bool opensWindow;
    bool escape = false;
};

void PrintTo(const DropCase& row, std::ostream* out)
{
    *out << row.name;
}

class RowDragOutTest : public AppWindowTest, public ::testing::WithParamInterface<DropCase> {
protected:
    void SetUp() override
    {
        if (const std::string missing = X11Pointer::missingFor(); !missing.empty())
            GTEST_SKIP() << missing;
        AppWindowTest::SetUp();
    }

    void TearDown() override
    {
        // The helper processes go first, then the fixture's hold on the scene, and only then does
        // the base class tear down.
        for (QProcess* process : { &other, &pointer })
            X11Pointer::stop(*process);
        first.reset();
        AppWindowTest::TearDown();
    }

    void openFirstWindow()
    {
        DataService::shared().entries = { entryWithText("first entry"),
            entryWithText("second entry"), entryWithText("third entry") };
        first = openWindow();
        ASSERT_TRUE(first);
        QMainWindow* window = mainWindowOf(*first);
        window->move(firstOrigin);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // A window manager applies a move in its own time; a row position taken earlier could send
        // the pointer to the wrong place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == firstOrigin; }));
    }

    void startOtherProgram(const char* mode)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(dropTargetVariable), QString::fromLatin1(mode));
        other.setProcessEnvironment(environment);
        other.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=RowDropTargetProgram.*") });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Reading empties the process's buffer, so the pieces are collected: "ready" may
                // arrive split, and the test body later searches the same text for "took".
                otherOutput += other.readAllStandardOutput();
                return otherOutput.contains("ready");
            },
            20'000));
    }

    // The centre of the row on the screen.
    QPoint rowOnScreen(long row) const
    {
        // A row without a cell gives a null point, which the test body rejects before it starts
        // the pointer.
        UITableView* table = listOf(*first)->tableView();
        auto cell = table->cellForRowAtIndexPath({ 0, row });
        return cell ? cell->widget()->mapToGlobal(cell->widget()->rect().center()) : QPoint();
    }

    std::shared_ptr<UIWindowScene> secondScene() const
    {
        const auto& scenes = application->connectedScenes();
        // Anything but exactly two scenes counts as no second one; the newer scene is expected at
        // the back of the list.
        return scenes.size() == 2 ? std::dynamic_pointer_cast<UIWindowScene>(scenes.back())
                                  : nullptr;
    }

    static constexpr QPoint firstOrigin { 800, 250 };
    std::shared_ptr<UIWindowScene> first;
    QProcess other;
    QProcess pointer;
    QByteArray otherOutput;
};

TEST_P(RowDragOutTest, OpensASecondWindowShowingTheEntryOnlyWhereNobodyTookIt)
{
    const DropCase& row = GetParam();
    openFirstWindow();
    if (row.otherProgram)
        startOtherProgram(row.otherProgram);
    const QPoint from = rowOnScreen(1);
    ASSERT_FALSE(from.isNull());
    // One visible window to begin with, so that a count of two later can only come from the drag.
    ASSERT_EQ(X11Pointer::visibleWindowsOf(QCoreApplication::applicationPid()).size(), 1);

    pointer.start(QStringLiteral("xdotool"), X11Pointer::dragSteps(from, row.drop,
        row.escape ? X11Pointer::Ending::escapeThenRelease : X11Pointer::Ending::release));
    ASSERT_TRUE(pointer.waitForStarted());
    // The dragged window lives in this process, so the wait has to keep its event loop running; a
    // blocking waitForFinished would stall the drag.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.state() == QProcess::NotRunning; }, 30'000));
    ASSERT_EQ(pointer.exitCode(), 0);

    if (!row.opensWindow) {
        if (row.otherProgram) {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                otherOutput += other.readAllStandardOutput();
                return otherOutput.contains("took");
            }));
            EXPECT_TRUE(otherOutput.contains("took application/x-kestrelpad-user-activity\n"))
                << otherOutput.toStdString();
        }
        // That no window opens can't be waited for, so a late one gets half a second to appear
        // before the counts are checked.
        QTest::qWait(500);
        EXPECT_EQ(application->connectedScenes().size(), 1u);
        EXPECT_EQ(X11Pointer::visibleWindowsOf(QCoreApplication::applicationPid()).size(), 1);
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondScene() != nullptr; }, 10'000));
    QMainWindow* second = mainWindowOf(*secondScene());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    // The desktop lists two windows of the program; the second shows the dragged entry.
    ASSERT_TRUE(QTest::qWaitFor([] {
        return X11Pointer::visibleWindowsOf(QCoreApplication::applicationPid()).size() == 2;
    }));
    const auto editor = editorOf(*secondScene());
    ASSERT_TRUE(editor && editor->entry());
    EXPECT_EQ(editor->entry()->id, DataService::shared().entries[1].id);
    EXPECT_EQ(editor->textView->textEdit()->toPlainText(), "second entry");
    // Its corner where the pointer let go, moved in as far as it must to stay on the screen.
    const QSize size = second->frameGeometry().size();
    // Assumes a 1920 by 1080 screen. For a drop at (300, 650) and a frame of 800 by 600, x is
    // min(302, 1120) = 302 and y is min(650, 480) = 480.
    const QPoint corner(std::min(row.drop.x() + 2, 1920 - size.width()),
        std::min(row.drop.y(), 1080 - size.height()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second->frameGeometry().topLeft() == corner; }))
        << second->frameGeometry().x() << "," << second->frameGeometry().y();
    EXPECT_EQ(mainWindowOf(*first)->pos(), firstOrigin);
}

// Cases that share a drop point differ in one thing only: (100, 60) with and without Escape, (300,
// 650) refused and taken. "onItsOwnWindow" relies on the first window reaching from (800, 250) to
// beyond (1500, 900).
INSTANTIATE_TEST_SUITE_P(Drops, RowDragOutTest,
    ::testing::Values(DropCase { "onTheRootWindow", nullptr, { 100, 60 }, true },
        DropCase { "onAProgramThatRefusesIt", "refuse", { 300, 650 }, true },
        DropCase { "onAProgramThatTakesIt", "accept", { 300, 650 }, false },
        DropCase { "onItsOwnWindow", nullptr, { 1500, 900 }, false },
        DropCase { "cancelledWithEscape", nullptr, { 100, 60 }, false, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
