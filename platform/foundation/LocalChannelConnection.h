#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>

// One accepted connection of a local channel: it gathers the bytes as they come, without ever
// waiting for them, answers the first whole line and closes. A client that sends no line in
// time, or too long a one, is dropped unanswered.
class LocalChannelConnection : public QObject {
public:
    using Answer = std::function<QByteArray(const QByteArray& line)>;

    LocalChannelConnection(int socket, Answer answer, int timeoutMilliseconds, QObject* parent);
    ~LocalChannelConnection() override;

    // False once answered or dropped.
    bool isOpen() const { return m_socket >= 0; }

    // The longest line taken, '\n' included.
    static constexpr qsizetype maximumLine = 256;

private:
    void readAvailable();
    void finish();

    int m_socket;
    Answer m_answer;
    QSocketNotifier m_readable;
    QTimer m_timeout;
    QByteArray m_received;
};
