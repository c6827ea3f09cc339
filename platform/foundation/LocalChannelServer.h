#pragma once

#include "LocalChannelConnection.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <sys/types.h>

// The listening side of a local channel: a stream socket at a path in the file system that
// only this user can reach, answering one line from each client from the event loop. A client
// of another user is refused, and a slow or silent one never holds up the thread.
class LocalChannelServer : public QObject {
public:
    using Answer = LocalChannelConnection::Answer;

    // Listens at the path, taking the place of a file there that no listener answers at (the
    // socket of a killed process); each client's line gets `answer`'s line. None when another
    // listener answers there, or the socket cannot be made. A client has `timeoutMilliseconds`
    // to send its line.
    static LocalChannelServer* listen(
        const QString& path, Answer answer, QObject* parent, int timeoutMilliseconds = 3000);

    // Stops listening and removes the socket, unless another listener has put its own there.
    ~LocalChannelServer() override;

    // The clients connected and not yet answered or dropped.
    int openConnections() const;

private:
    LocalChannelServer(int socket, const QString& path, Answer answer, int timeoutMilliseconds,
        QObject* parent);
    void acceptConnections();

    int m_socket;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    Answer m_answer;
    int m_timeoutMilliseconds;
    QSocketNotifier m_acceptable;
};
