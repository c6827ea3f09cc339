/*
 * Sends one line over a Unix stream socket and reads one line back, blocking the caller. request()
 * connects, then sends and receives under a single deadline, and closes the socket whatever the
 * outcome. Both transfers wait in poll() before each call, so a silent peer ends in a timeout.
 */
#include "LocalChannelClient.h"

#include "LocalSocketAddress.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace LocalChannelClient {
namespace {

// The longest answer line taken.
constexpr qsizetype maximumAnswer = 256;

// Waits until the socket is ready for `events`; false at the deadline or on an error.
bool waitFor(int socket, short events, const QDeadlineTimer& deadline)
{
    pollfd watched { socket, events, 0 };
    for (;;) {
        // The remaining time is read afresh on each turn, so signals that interrupt poll() cannot
        // extend the wait.
        const int ready = poll(&watched, 1, int(deadline.remainingTime()));
        // A hang-up or socket error also counts as ready; the send or recv that follows then
        // reports it.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int socket, const QByteArray& bytes, const QDeadlineTimer& deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (!waitFor(socket, POLLOUT, deadline))
            return false;
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process.
        const ssize_t written
            = send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        // A partial write moves the offset on: with 4 of 10 bytes written, the next turn sends the
        // last 6. A retried error adds 0.
        sent += std::max<ssize_t>(written, 0);
    }
    return true;
}

std::optional<QByteArray> receiveLine(int socket, const QDeadlineTimer& deadline)
{
    QByteArray received;
    while (!received.endsWith('\n')) {
        if (received.size() >= maximumAnswer || !waitFor(socket, POLLIN, deadline))
            return std::nullopt;
        char buffer[maximumAnswer];
        const ssize_t read = recv(socket, buffer, sizeof buffer, 0);
        // A peer that closes before the '\n' yields no answer, and the partial text is dropped.
        if (read == 0 || (read < 0 && errno != EINTR && errno != EAGAIN))
            return std::nullopt;
        received.append(buffer, std::max<ssize_t>(read, 0));
    }
    return received;
}

} // namespace

int connectTo(const QString& path, int timeoutMilliseconds)
{
    const std::optional<sockaddr_un> address = LocalSocketAddress::of(path);
    if (!address)
        return -1;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    // A local connect waits only while the listener's queue is full, and no longer than this.
    const timeval timeout { timeoutMilliseconds / 1000, (timeoutMilliseconds % 1000) * 1000 };
    // 1500 ms becomes 1 s and 500000 µs. The timeout must be above 0, because a zero timeval means
    // no limit.
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int result;
    do {
        result = ::connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        close(socket);
        return -1;
    }
    return socket;
}

std::optional<QByteArray> request(const QString& path, const QByteArray& line,
    int timeoutMilliseconds)
{
    const int socket = connectTo(path, timeoutMilliseconds);
    if (socket < 0)
        return std::nullopt;
    // The clock starts after connecting, so with 500 ms the connect may take 500 and the exchange
    // another 500.
    const QDeadlineTimer deadline(timeoutMilliseconds);
    std::optional<QByteArray> answer;
    if (sendAll(socket, line, deadline))
        answer = receiveLine(socket, deadline);
    close(socket);
    return answer;
}

} // namespace LocalChannelClient
