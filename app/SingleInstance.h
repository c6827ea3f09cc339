#pragma once

#include <QString>

#include <functional>

class LocalChannelServer;
class QObject;

// One running Kestrelpad per user: the first start listens on a local socket in the user's
// runtime folder, and a later start asks it for a new window instead of running beside it.
namespace SingleInstance {

// The socket, named after the user.
QString socketPath();
// Asks the instance listening at the path for a new window; true when it answered.
bool askForNewWindow(const QString& path);
// Listens at the path, removing a socket a killed process left; every later start's request
// runs `newWindow`. None when another instance listens there already.
LocalChannelServer* listen(const QString& path, std::function<void()> newWindow, QObject* parent);

} // namespace SingleInstance
