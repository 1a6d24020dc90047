/*
 * Takes a name by binding a listening Unix socket to it and finds its holder by connecting to the
 * same address, which one helper builds for both.
 */
#include "game/localname.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace localname {

namespace {

// A zero byte first, then the name, no longer than itself (the length is part of the name).
socklen_t address(const QByteArray& name, sockaddr_un& into)
{
    into = sockaddr_un{};
    into.sun_family = AF_UNIX;
    const std::size_t length = std::min(static_cast<std::size_t>(name.size()), sizeof(into.sun_path) - 1);
    std::memcpy(into.sun_path + 1, name.constData(), length);
    // Counts the family field, the leading zero and the name, so a 4-byte name gives the offset
    // plus 5. The full structure size would make the trailing zeros part of the name.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

} // namespace

int hold(const QByteArray& name)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return -1;
    sockaddr_un at{};
    const socklen_t size = address(name, at);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&at), size) != 0 || ::listen(socket, 8) != 0) {
        // close may overwrite errno, which the caller needs to tell a name already held from
        // another failure.
        const int error = errno;
        ::close(socket);
        errno = error;
        return -1;
    }
    return socket;
}

int reach(const QByteArray& name)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    sockaddr_un at{};
    const socklen_t size = address(name, at);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&at), size) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace localname
