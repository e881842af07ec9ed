#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <sys/types.h>

namespace Web {

// Who opened the loopback TCP connections to one local port: the user id of each client's
// socket, as the kernel lists them in /proc/net/tcp and /proc/net/tcp6 (an IPv6 socket
// connected to ::ffff:127.0.0.1 counts as the IPv4 address), read once when made.
class LoopbackPeerOwners {
public:
    explicit LoopbackPeerOwners(std::uint16_t serverPort);

    // The user id of the socket at the other end of `acceptedFd` (a connection accepted on
    // the server port from 127.0.0.1); none when the tables do not list it or cannot be read.
    std::optional<uid_t> ownerOf(int acceptedFd) const;

private:
    void readTable(const char* path);

    std::uint16_t m_serverPort;
    // The client's IPv4 address (as in sin_addr.s_addr) and port: its owner.
    std::map<std::pair<std::uint32_t, std::uint16_t>, uid_t> m_owners;
};

}
