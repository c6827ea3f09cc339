#pragma once

#include <QFile>
#include <QString>

#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>

// The address of a local stream socket at a path; none when the path is empty or too long for
// the system's address (about a hundred bytes).
namespace LocalSocketAddress {

inline std::optional<sockaddr_un> of(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address {};
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return address;
}

} // namespace LocalSocketAddress
