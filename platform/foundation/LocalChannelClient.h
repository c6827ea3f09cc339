#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The asking side of a local channel: a stream socket at a path in the file system, through
// which one line is sent and one line answered. It blocks the calling thread, at most for the
// given time in each step, and is meant for a program that has not shown anything yet.
namespace LocalChannelClient {

// A socket connected to the listener at the path, or -1 when none answers in time (no file, a
// file left by a killed process, a full queue). The caller closes it.
int connectTo(const QString& path, int timeoutMilliseconds);

// Sends the line (ending in '\n') to the listener at the path and returns its answer line,
// '\n' included; none when it cannot connect, or the answer does not come in time.
std::optional<QByteArray> request(const QString& path, const QByteArray& line,
    int timeoutMilliseconds);

} // namespace LocalChannelClient
