#include "LocalChannelServer.h"

#include "LocalChannelClient.h"
#include "LocalSocketAddress.h"

#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int pendingConnections = 16;
constexpr int retryMilliseconds = 100;

// A listening socket at the path, made first in a new folder only this user can enter and
// linked into place from there, so that it is never reachable before it is private. -1 when a
// file has appeared at the path meanwhile, or the socket cannot be made.
int listeningSocket(const QString& path, const QString& folder)
{
    const QString made = folder + QStringLiteral("/s");
    const std::optional<sockaddr_un> address = LocalSocketAddress::of(made);
    if (!address)
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    const QByteArray madeName = QFile::encodeName(made);
    const bool listening
        = bind(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0
        && chmod(madeName.constData(), S_IRUSR | S_IWUSR) == 0
        && ::listen(socket, pendingConnections) == 0
        && link(madeName.constData(), QFile::encodeName(path).constData()) == 0;
    unlink(madeName.constData());
    if (!listening) {
        close(socket);
        return -1;
    }
    return socket;
}

// The folder is made by the C library (mkdtemp, mode 0700) rather than QTemporaryDir, whose
// name comes from Qt's seeded generator: seeding it is a cost at every start.
int listeningSocket(const QString& path)
{
    QByteArray folder = QFile::encodeName(path) + "-XXXXXX";
    if (!mkdtemp(folder.data()))
        return -1;
    const int socket = listeningSocket(path, QFile::decodeName(folder));
    rmdir(folder.constData());
    return socket;
}

bool isSameUser(int socket)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && peer.uid == geteuid();
}

} // namespace

LocalChannelServer* LocalChannelServer::listen(
    const QString& path, Answer answer, QObject* parent, int timeoutMilliseconds)
{
    if (const int probe = LocalChannelClient::connectTo(path, timeoutMilliseconds); probe >= 0) {
        close(probe);
        return nullptr;
    }
    // Nobody answers: whatever is there was left by a process that was killed.
    unlink(QFile::encodeName(path).constData());
    const int socket = listeningSocket(path);
    if (socket < 0)
        return nullptr;
    return new LocalChannelServer(socket, path, std::move(answer), timeoutMilliseconds, parent);
}

LocalChannelServer::LocalChannelServer(
    int socket, const QString& path, Answer answer, int timeoutMilliseconds, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_path(path)
    , m_answer(std::move(answer))
    , m_timeoutMilliseconds(timeoutMilliseconds)
    , m_acceptable(socket, QSocketNotifier::Read)
{
    struct stat made {};
    if (stat(QFile::encodeName(path).constData(), &made) == 0) {
        m_device = made.st_dev;
        m_inode = made.st_ino;
    }
    connect(&m_acceptable, &QSocketNotifier::activated, this, [this] { acceptConnections(); });
}

LocalChannelServer::~LocalChannelServer()
{
    m_acceptable.setEnabled(false);
    close(m_socket);
    const QByteArray name = QFile::encodeName(m_path);
    struct stat there {};
    if (lstat(name.constData(), &there) == 0 && there.st_dev == m_device
        && there.st_ino == m_inode)
        unlink(name.constData());
}

int LocalChannelServer::openConnections() const
{
    int open = 0;
    for (const auto* connection : findChildren<LocalChannelConnection*>(Qt::FindDirectChildrenOnly))
        open += connection->isOpen();
    return open;
}

void LocalChannelServer::acceptConnections()
{
    for (;;) {
        const int client = accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of file descriptors: the waiting client stays queued; try again shortly
            // rather than at every turn of the event loop.
            if (errno == EMFILE || errno == ENFILE) {
                m_acceptable.setEnabled(false);
                QTimer::singleShot(retryMilliseconds, this, [this] { m_acceptable.setEnabled(true); });
            }
            return;
        }
        // The answer acts on the request, so only this user's programs are heard.
        if (!isSameUser(client)) {
            close(client);
            continue;
        }
        new LocalChannelConnection(client, m_answer, m_timeoutMilliseconds, this);
    }
}
