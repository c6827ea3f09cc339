#include "LocalChannelConnection.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

LocalChannelConnection::LocalChannelConnection(
    int socket, Answer answer, int timeoutMilliseconds, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_answer(std::move(answer))
    , m_readable(socket, QSocketNotifier::Read)
{
    connect(&m_readable, &QSocketNotifier::activated, this, [this] { readAvailable(); });
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { finish(); });
    m_timeout.start(timeoutMilliseconds);
}

LocalChannelConnection::~LocalChannelConnection()
{
    if (m_socket >= 0)
        close(m_socket);
}

void LocalChannelConnection::readAvailable()
{
    char buffer[maximumLine];
    for (;;) {
        const ssize_t read = recv(m_socket, buffer, sizeof buffer, 0);
        if (read > 0) {
            m_received.append(buffer, read);
            continue;
        }
        if (read < 0 && errno == EINTR)
            continue;
        // Nothing more for now: wait for the next bytes unless the peer closed or failed.
        if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        return finish();
    }
    const qsizetype end = m_received.indexOf('\n');
    if (end < 0) {
        if (m_received.size() >= maximumLine)
            finish();
        return;
    }
    if (end >= maximumLine)
        return finish();
    m_readable.setEnabled(false);
    const QByteArray answer = m_answer(m_received.left(end + 1));
    // An answer of a few bytes fits the empty send buffer; what does not is dropped.
    (void)send(m_socket, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    finish();
}

void LocalChannelConnection::finish()
{
    m_readable.setEnabled(false);
    m_timeout.stop();
    close(m_socket);
    m_socket = -1;
    // Deleted once the notifier's signal has returned, or with the server.
    deleteLater();
}
