/*
 * Checks that a second start of the program hands over to the one already running and exits. The
 * test process plays the running program: it listens on the local socket and opens a window scene
 * when a start reaches it. The built program is started as a real process beside it, so the test
 * must keep its own event loop turning while it waits for the other to finish.
 */
#include "support/Eventually.h"

#include "app/SingleInstance.h"
#include "resources/Scenes.h"

#include "foundation/LocalChannelClient.h"
#include "foundation/LocalChannelServer.h"

#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The running program of this test, answering later starts with a real window, and the
// built program started beside it.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    std::shared_ptr<UIApplication> application = UIApplication::sharedApplication();

    void SetUp() override
    {
        // Has to be set before a socket path is asked for or a program started: startProgram
        // copies this process's environment, so both sides see the same fresh folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        registerResources();
        application->onTerminate = [] {};
    }

    void TearDown() override
    {
        application->releaseScenes();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); }));
    }

    // Gives null when another listener already answers. Callers hold the result in a unique_ptr,
    // so it is gone before TearDown releases the scenes.
    LocalChannelServer* listen()
    {
        return SingleInstance::listen(SingleInstance::socketPath(), [this] {
            application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
        }, qApp);
    }

    static void startProgram(QProcess& program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KESTRELPAD_PROGRAM), {});
    }

    // Starts the program a second time; it must hand over and exit with 0.
    void expectHandOver()
    {
        QProcess second;
        startProgram(second);
        ASSERT_TRUE(second.waitForStarted(10000));
        // This process answers from its event loop while the other waits.
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        ASSERT_EQ(application->connectedScenes().size(), 1u);
        auto scene = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().front());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(scene->keyWindow()->mainWindow()));
    }
};

TEST_F(SingleInstanceTest, SecondStartOpensAWindowInTheRunningProgram)
{
    std::unique_ptr<LocalChannelServer> server(listen());
    ASSERT_TRUE(server);
    EXPECT_TRUE(application->connectedScenes().empty());
    expectHandOver();
}

// A program that connects and never writes holds up neither this one nor the next start.
TEST_F(SingleInstanceTest, ASilentClientDoesNotHoldUpTheHandOver)
{
    std::unique_ptr<LocalChannelServer> server(listen());
    ASSERT_TRUE(server);
    const int silent = LocalChannelClient::connectTo(SingleInstance::socketPath(), 3000);
    ASSERT_GE(silent, 0);
    // The second start must meet a server that has already accepted the silent connection,
    // otherwise the test would not show that it can be ignored.
    ASSERT_EVENTUALLY(server->openConnections() == 1);
    expectHandOver();
    close(silent);
}

TEST_F(SingleInstanceTest, SocketOfAKilledProgramIsTakenOver)
{
    QProcess killed;
    // Nobody listens in this test process yet, so the program becomes the running one and makes
    // the socket itself. A killed process gets no chance to remove it.
    startProgram(killed);
    ASSERT_TRUE(killed.waitForStarted(10000));
    const QString socket = SingleInstance::socketPath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socket); }, 20000));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(socket)) << "the killed program's socket is left behind";

    // The file exists but nothing answers behind it, so listening must replace it rather than
    // refuse, unlike in the test below.
    std::unique_ptr<LocalChannelServer> server(listen());
    ASSERT_TRUE(server);
    expectHandOver();
}

TEST_F(SingleInstanceTest, ASecondListenerIsRefusedWhileOneAnswers)
{
    std::unique_ptr<LocalChannelServer> first(listen());
    ASSERT_TRUE(first);
    std::unique_ptr<LocalChannelServer> second(listen());
    EXPECT_FALSE(second);
}

} // namespace
