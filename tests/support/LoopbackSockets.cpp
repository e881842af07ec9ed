/*
 * Opens TCP sockets on the loopback interface for tests, one function for the listening end and
 * one for the connecting end. The port that listenOnLoopback() reports is what connectToLoopback()
 * takes, in host byte order on both sides.
 */
#include "tests/support/LoopbackSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

int listenOnLoopback(std::uint16_t& port, int backlog, int flags)
{
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0 so that bind() picks a free one; getsockname() then writes the chosen
    // port into the address. On failure the caller's `port` stays untouched.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, backlog) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

int connectToLoopback(std::uint16_t port, bool six)
{
    int fd = ::socket(six ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in v4 {};
    v4.sin_family = AF_INET;
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    v4.sin_port = htons(port);
    sockaddr_in6 v6 {};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &v6.sin6_addr);
    // The IPv4-mapped address lets an IPv6 socket reach a listener that is IPv4 only.
    auto* to = six ? reinterpret_cast<const sockaddr*>(&v6) : reinterpret_cast<const sockaddr*>(&v4);
    if (fd >= 0 && ::connect(fd, to, six ? sizeof v6 : sizeof v4) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}
