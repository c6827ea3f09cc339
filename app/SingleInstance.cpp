#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace SingleInstance {

namespace {

const QByteArray newWindowRequest = QByteArrayLiteral("new-window\n");
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");
constexpr int answerTimeoutMilliseconds = 3000;

QString userName()
{
    const passwd* user = getpwuid(getuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(getuid());
}

void answer(QLocalSocket* socket, const std::function<void()>& newWindow)
{
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == newWindowRequest)
        newWindow();
    socket->write(acknowledgement);
    socket->disconnectFromServer();
}

} // namespace

QString socketPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("kestrelpad-%1.socket").arg(userName()));
}

bool askForNewWindow(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(answerTimeoutMilliseconds))
        return false;
    socket.write(newWindowRequest);
    if (!socket.waitForBytesWritten(answerTimeoutMilliseconds))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(answerTimeoutMilliseconds))
            return false;
    }
    return socket.readLine() == acknowledgement;
}

QLocalServer* listen(const QString& path, std::function<void()> newWindow, QObject* parent)
{
    // Qt moves a new socket into place over an old one, so whether one answers is asked first.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(answerTimeoutMilliseconds))
        return nullptr;
    // Nobody answers: the socket was left by a process that was killed.
    QLocalServer::removeServer(path);
    auto* server = new QLocalServer(parent);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return nullptr;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, newWindow] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                [socket, newWindow] { answer(socket, newWindow); });
            answer(socket, newWindow);
        }
    });
    return server;
}

} // namespace SingleInstance
