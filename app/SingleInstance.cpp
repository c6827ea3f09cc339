/*
 * Holds both ends of a one-line exchange over a local socket: one sends the request the other
 * recognises, and both must use the same path to meet.
 */
#include "SingleInstance.h"

#include "foundation/LocalChannelClient.h"
#include "foundation/LocalChannelServer.h"

#include <QDir>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace SingleInstance {

namespace {

// Lines are compared whole, newline included, so both processes must agree on these exact bytes.
const QByteArray newWindowRequest = QByteArrayLiteral("new-window\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
constexpr int answerTimeoutMilliseconds = 3000;

QString userName()
{
    // Without an account record the numeric user ID stands in, as in kestrelpad-1000.socket.
    const passwd* user = getpwuid(getuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(getuid());
}

} // namespace

QString socketPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("kestrelpad-%1.socket").arg(userName()));
}

bool askForNewWindow(const QString& path)
{
    return LocalChannelClient::request(path, newWindowRequest, answerTimeoutMilliseconds)
        == acknowledgement;
}

LocalChannelServer* listen(const QString& path, std::function<void()> newWindow, QObject* parent)
{
    return LocalChannelServer::listen(path, [newWindow = std::move(newWindow)](const QByteArray& line) {
        // The callback runs before the reply is returned, so a slow one uses up the asker's 3000
        // ms.
        if (line == newWindowRequest)
            newWindow();
        return acknowledgement;
    }, parent, answerTimeoutMilliseconds);
}

} // namespace SingleInstance
