#include "app/AppTestSupport.h"

#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"

#include <QProcess>
#include <QStandardPaths>

#include <ostream>

namespace {

// Runs a program of the X server's tools with its arguments; true when it succeeded.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Control-Shift-[ and -] as a person presses them on one keyboard layout, sent by the X
// server's test extension so that Qt's own key mapping sees them.
struct LayoutKeys {
    const char* name;
    const char* layout;
    // xdotool key names held down in order, then the last is tapped.
    QStringList previous;
    QStringList next;
};

void PrintTo(const LayoutKeys& row, std::ostream* out)
{
    *out << row.name;
}

class LayoutKeysTest : public AppWindowTest, public ::testing::WithParamInterface<LayoutKeys> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable("xdotool").isEmpty()
            || QStandardPaths::findExecutable("setxkbmap").isEmpty())
            GTEST_SKIP() << "needs xdotool and setxkbmap";
        AppWindowTest::SetUp();
        ASSERT_TRUE(run("setxkbmap", { GetParam().layout }));
    }

    void TearDown() override
    {
        run("setxkbmap", { "us" });
        AppWindowTest::TearDown();
    }

    static void press(const QStringList& keys)
    {
        QStringList arguments;
        for (qsizetype i = 0; i + 1 < keys.size(); ++i)
            arguments << "keydown" << keys[i];
        arguments << "key" << keys.last();
        for (qsizetype i = keys.size() - 2; i >= 0; --i)
            arguments << "keyup" << keys[i];
        ASSERT_TRUE(run("xdotool", arguments));
    }
};

TEST_P(LayoutKeysTest, ControlShiftBracketsStepThroughTheEntries)
{
    DataService::shared().entries
        = { entryWithText("one"), entryWithText("two"), entryWithText("three") };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    UITableView* table = listOf(*scene)->tableView();
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell->widget(), Qt::LeftButton, {}, cell->widget()->rect().center());
    table->widget()->setFocus();
    const auto shown = [&] { return editorOf(*scene)->entry()->log.value_or(QString()); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == "two"; }));

    press(GetParam().next);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == "three"; })) << shown().toStdString();
    press(GetParam().previous);
    press(GetParam().previous);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == "one"; })) << shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutKeysTest,
    ::testing::Values(LayoutKeys { "us", "us", { "Control_L", "Shift_L", "bracketleft" },
                          { "Control_L", "Shift_L", "bracketright" } },
        // [ and ] are AltGr+8 and AltGr+9 on a German keyboard; Shift there would type others.
        LayoutKeys { "german", "de", { "Control_L", "ISO_Level3_Shift", "8" },
            { "Control_L", "ISO_Level3_Shift", "9" } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
