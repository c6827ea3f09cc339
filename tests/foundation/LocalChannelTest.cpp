/*
 * Runs a server that answers newline-ended lines over a Unix domain socket and checks who gets an
 * answer, who is dropped and what happens to the socket file. The server lives on the test's own
 * thread and needs its event loop, so well-behaved requests go out from a second thread while this
 * one polls. Clients that stall, split a line or send too much use a raw socket that is read
 * without blocking. The later tests put other things at the path before listening, or connect from
 * a child process under another user id.
 */
#include "support/Eventually.h"

#include "foundation/LocalChannelClient.h"
#include "foundation/LocalChannelServer.h"
#include "foundation/LocalSocketAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The newline ends the line and is passed on to the listener, which is why the tests compare what
// was heard with this whole constant.
const QByteArray request = QByteArrayLiteral("new-window\n");
const QByteArray answer = QByteArrayLiteral("ok\n");

// A private folder holding the channel's socket, and the lines its listener heard.
class LocalChannelTest : public ::testing::Test {
protected:
    // Must stay declared before the path, whose initializer asks the folder for its location.
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("channel.socket"));
    QByteArrayList heard;

    // Returns null when the path can't be taken, which some tests expect. The callback holds this
    // fixture, so a server must not outlive it; tests keep theirs in a local variable.
    std::unique_ptr<LocalChannelServer> listen(int timeoutMilliseconds = 3000)
    {
        return std::unique_ptr<LocalChannelServer>(LocalChannelServer::listen(path,
            [this](const QByteArray& line) {
                heard << line;
                return answer;
            },
            nullptr, timeoutMilliseconds));
    }

    // Asks from another thread while this one's event loop answers.
    std::optional<QByteArray> ask(const QByteArray& line = request)
    {
        // The async policy forces a real thread. A deferred call would never report ready below
        // and would then run on the thread that has to answer it. Path and line are copied, so the
        // thread doesn't touch the fixture.
        auto asked = std::async(std::launch::async,
            [path = path, line] { return LocalChannelClient::request(path, line, 3000); });
        // A zero wait only peeks at the future, so the event loop keeps turning between checks.
        // Calling get() straight away would block the server's own thread.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            10000));
        return asked.get();
    }
};

// A raw client socket, for clients that do not behave.
class RawClient {
public:
    explicit RawClient(const QString& path)
        : m_socket(LocalChannelClient::connectTo(path, 3000))
    { }
    ~RawClient()
    {
        if (m_socket >= 0)
            close(m_socket);
    }
    bool isConnected() const { return m_socket >= 0; }
    void send(const QByteArray& bytes)
    {
        // With MSG_NOSIGNAL, writing to a connection the server has closed fails this assertion
        // instead of ending the test process with SIGPIPE.
        ASSERT_EQ(::send(m_socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL),
            bytes.size());
    }
    // What has come so far, and whether the other side has closed.
    void receive()
    {
        char buffer[512];
        for (;;) {
            // Takes what is there without waiting, so the event loop that drives the server is
            // never held up.
            const ssize_t read = recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (read <= 0) {
                // Zero means the peer closed its end, while a negative result mostly means nothing
                // has come yet. Once set, the flag stays set, so repeated polling can't lose it.
                closedByPeer = closedByPeer || read == 0;
                return;
            }
            received.append(buffer, read);
        }
    }
    QByteArray received;
    bool closedByPeer = false;

private:
    int m_socket;
};

TEST_F(LocalChannelTest, AnswersALineThroughASocketOnlyThisUserReaches)
{
    auto server = listen();
    ASSERT_TRUE(server);
    EXPECT_EQ(ask(), answer);
    EXPECT_EQ(heard, QByteArrayList { request });

    struct stat socket {};
    // lstat doesn't follow links, so the checks below are about the entry at the path itself.
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &socket), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 0777, 0600u);
    EXPECT_EQ(socket.st_uid, geteuid());
    // Nothing is left beside it of the folder it was made in.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("channel.socket") });
}

TEST_F(LocalChannelTest, ASilentClientHoldsUpNoOneAndIsDroppedInTime)
{
    auto server = listen(300);
    ASSERT_TRUE(server);
    RawClient silent(path);
    ASSERT_TRUE(silent.isConnected());
    // Waits until the server has taken the silent client in, so that the request below really runs
    // beside it.
    ASSERT_EVENTUALLY(server->openConnections() == 1);

    // Another client is answered while the silent one stays connected.
    EXPECT_EQ(ask(), answer);
    EXPECT_EQ(heard, QByteArrayList { request });

    // The comma expression drains the socket on each poll and then tests the flag, which nothing
    // else updates.
    ASSERT_EVENTUALLY((silent.receive(), silent.closedByPeer));
    EXPECT_TRUE(silent.received.isEmpty());
    EXPECT_EQ(server->openConnections(), 0);
}

TEST_F(LocalChannelTest, ALineSentInPiecesIsAnsweredOnceWhole)
{
    auto server = listen();
    ASSERT_TRUE(server);
    RawClient client(path);
    ASSERT_TRUE(client.isConnected());
    client.send("new-");
    ASSERT_EVENTUALLY(server->openConnections() == 1);
    // Gives the server a further turn with the first piece, so an answer to a half line would show
    // up here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty());

    client.send("window\n");
    ASSERT_EVENTUALLY((client.receive(), client.closedByPeer));
    EXPECT_EQ(client.received, answer);
    EXPECT_EQ(heard, QByteArrayList { request });
}

TEST_F(LocalChannelTest, TooLongALineIsDroppedUnanswered)
{
    auto server = listen();
    ASSERT_TRUE(server);
    RawClient client(path);
    ASSERT_TRUE(client.isConnected());
    // Ten bytes over the limit and without a newline, so no complete line ever reaches the
    // listener.
    client.send(QByteArray(LocalChannelConnection::maximumLine + 10, 'x'));
    ASSERT_EVENTUALLY((client.receive(), client.closedByPeer));
    EXPECT_TRUE(client.received.isEmpty());
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(LocalChannelTest, ASecondListenerIsRefusedAndTheFirstKeepsItsSocket)
{
    auto first = listen();
    ASSERT_TRUE(first);
    EXPECT_FALSE(listen());
    EXPECT_EQ(ask(), answer);
    // Destroying the listener removes its socket file, and a request to the empty path then gives
    // no value.
    first.reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(LocalChannelClient::request(path, request, 300), std::nullopt);
}

TEST_F(LocalChannelTest, AListenerLeavesTheSocketThatReplacedItsOwn)
{
    auto replaced = listen();
    ASSERT_TRUE(replaced);
    // Frees the path while the first listener still runs, so the second can bind a new socket
    // under the same name.
    ASSERT_TRUE(QFile::remove(path));
    auto current = listen();
    ASSERT_TRUE(current);
    // If the old listener removed whatever lies at its path, the new socket would vanish here and
    // the request below would go unanswered.
    replaced.reset();
    EXPECT_EQ(ask(), answer);
}

// What a killed process or anything else left at the path.
enum class Left { Nothing, StaleSocket, RegularFile, Folder };

struct LeftCase {
    const char* name;
    Left left;
    bool listens;
};

void PrintTo(const LeftCase& row, std::ostream* out)
{
    *out << row.name;
}

// Adds the parameter to the existing fixture, so these cases reuse its folder, listener and
// request helpers.
class LeftAtThePath : public LocalChannelTest, public ::testing::WithParamInterface<LeftCase> {
protected:
    void leave(Left left)
    {
        const QByteArray name = QFile::encodeName(path);
        switch (left) {
        case Left::Nothing:
            break;
        case Left::StaleSocket: {
            // A socket bound and closed, as a killed listener leaves it.
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const auto address = LocalSocketAddress::of(path);
            ASSERT_TRUE(address);
            ASSERT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
            ::listen(socket, 1);
            // Closing the descriptor doesn't remove the file that bind made, so a socket nobody
            // listens on stays at the path.
            close(socket);
            break;
        }
        case Left::RegularFile: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("left");
            break;
        }
        case Left::Folder:
            ASSERT_TRUE(QDir().mkdir(path));
            break;
        }
    }
};

TEST_P(LeftAtThePath, IsTakenOverUnlessItIsAFolder)
{
    leave(GetParam().left);
    auto server = listen();
    EXPECT_EQ(bool(server), GetParam().listens);
    if (GetParam().listens) {
        EXPECT_EQ(ask(), answer);
        return;
    }
    // The refused listener must also leave the folder in place.
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(LocalChannelClient::request(path, request, 300), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Files, LeftAtThePath,
    ::testing::Values(LeftCase { "Nothing", Left::Nothing, true },
        LeftCase { "StaleSocket", Left::StaleSocket, true },
        LeftCase { "RegularFile", Left::RegularFile, true },
        LeftCase { "Folder", Left::Folder, false }),
    [](const auto& info) { return std::string(info.param.name); });

// A child process of another user reaches the socket (its permissions opened for the test), is
// heard by no one and gets no answer. Exit codes: 0 answered, 1 unanswered, 2 not connected.
int askAsAnotherUser(const QString& path)
{
    // Worked out before the fork, so the child only has to make system calls. In the parent the
    // function returns at once with the child's id, or -1 if the fork failed.
    const auto address = LocalSocketAddress::of(path);
    const pid_t child = fork();
    if (child != 0)
        return child;
    // The group has to change first: after setuid gives up root, setgid would be refused. Exit
    // code 3 means the ids could not be changed.
    if (setgid(65534) != 0 || setuid(65534) != 0)
        _exit(3);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        _exit(2);
    (void)!write(socket, request.constData(), size_t(request.size()));
    char buffer[16];
    // The read blocks until an answer comes or the server closes. _exit ends the child without
    // running the exit handlers or flushing the buffers it inherited from the test process.
    _exit(read(socket, buffer, sizeof buffer) > 0 ? 0 : 1);
}

TEST_F(LocalChannelTest, AClientOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to start a client as another user";
    auto server = listen();
    ASSERT_TRUE(server);
    const QByteArray folderName = QFile::encodeName(folder.path());
    // Opens the folder for passing through and the socket for connecting, so the file permissions
    // no longer stop the child and only the server can turn it away.
    ASSERT_EQ(chmod(folderName.constData(), 0711), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);

    const pid_t child = askAsAnotherUser(path);
    ASSERT_GT(child, 0);
    int status = 0;
    // WNOHANG keeps this from blocking, since the server needs the event loop to deal with the
    // child.
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000));
    ASSERT_TRUE(WIFEXITED(status));
    // Code 1 shows that the child did connect; with 2 it would never have reached the server, and
    // the test would prove nothing about refusal.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(heard.isEmpty());
    // This user's programs are still answered.
    EXPECT_EQ(ask(), answer);
}

} // namespace
