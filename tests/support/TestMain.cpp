#include "ui/LoadableModules.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A test leaves no window behind: what a test opens it closes, so one case's window never
// answers another case's events or hides a leak. A hidden window counts too: it still holds its
// controllers.
class WindowLeakCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool closed = QTest::qWaitFor(
            [] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return QApplication::topLevelWidgets().isEmpty();
            },
            1000);
        if (closed)
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        QStringList names;
        for (const QWidget* window : windows)
            names << QStringLiteral("%1 \"%2\"%3")
                         .arg(QString::fromLatin1(window->metaObject()->className()),
                             window->objectName(),
                             window->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        ADD_FAILURE() << "Top-level widgets left after the test: "
                      << names.join(QStringLiteral(", ")).toStdString();
    }
};

// A failed check of Qt's own (QVERIFY, QCOMPARE, QTRY_*) only returns from the test body and
// tells QtTest, which a gtest run never asks; the test that made one fails here. QtTest keeps
// no per-test state outside its own runs, so only the first such test in a program is caught.
class QtTestFailureCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (QTest::currentTestFailed() && !m_reported) {
            m_reported = true;
            ADD_FAILURE() << "A check of Qt's own failed: use the gtest assertions and "
                             "support/Eventually.h instead.";
        }
    }

private:
    bool m_reported = false;
};

// The desktop-sized screen, 1920 × 1080 points: under QT_SCALE_FACTOR its pixels are that many
// times more, described in a file in the folder.
QByteArray desktopPlatform(const QTemporaryDir& folder)
{
    bool valid = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&valid);
    if (!valid || scale == 1)
        return KESTRELPAD_TEST_PLATFORM;
    QFile screen(folder.filePath(QStringLiteral("screen.json")));
    if (!screen.open(QIODevice::WriteOnly))
        return KESTRELPAD_TEST_PLATFORM;
    screen.write(QStringLiteral(R"({ "screens": [ { "name": "Screen", "x": 0, "y": 0, )"
                                R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                R"("logicalBaseDpi": 96, "dpr": 1 } ] })")
                     .arg(qRound(1920 * scale))
                     .arg(qRound(1080 * scale))
                     .toUtf8());
    return "offscreen:configfile=" + screen.fileName().toUtf8();
}

} // namespace

// Every test program runs offscreen (on a desktop-sized screen unless the test run names
// another), with settings and data in a folder of its own, so no test touches the real user's
// configuration.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", desktopPlatform(home));
    for (const char* variable : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        qputenv(variable, home.path().toUtf8() + '/' + variable);
    // The runtime folder holds the running program's socket: one of its own, for the user only.
    const QString runtime = home.filePath(QStringLiteral("XDG_RUNTIME_DIR"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TZ", "UTC");
    // Texts stay English whatever the desktop's language; a test of a translation asks for it.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANGUAGE" })
        qunsetenv(variable);
    qputenv("LANG", "C.UTF-8");
    QApplication application(argc, argv);
    LoadableModules::addSearchFolder(QStringLiteral(KESTRELPAD_BUILD_MODULE_DIR));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowLeakCheck);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtTestFailureCheck);
    return RUN_ALL_TESTS();
}
