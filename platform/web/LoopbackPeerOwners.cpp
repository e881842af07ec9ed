/*
 * Takes a snapshot, at construction, of which user holds each client socket connected to one local
 * port, then answers from it. The constructor reads the IPv4 and the IPv6 table into one map keyed
 * by client address and port; ownerOf() asks the kernel for the peer of an accepted socket and
 * looks that key up. A connection opened after the snapshot is not found, so the object has to be
 * made after the connections it is asked about.
 */
#include "platform/web/LoopbackPeerOwners.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Web {

namespace {

    // An "ADDRESS:PORT" of the tables: 8 hex digits (IPv4) or 32 (IPv6), each group of 8 the
    // bytes of the address as this machine reads a 32-bit word, then the port in hex. Only IPv4
    // and IPv4-mapped addresses are taken.
    bool parseEndpoint(std::string_view text, std::uint32_t& address, std::uint16_t& port)
    {
        // Example on a little-endian machine: "0100007F:1F90" gives address 0x0100007F, which is
        // htonl(INADDR_LOOPBACK) there, and port 8080 in host order.
        auto colon = text.find(':');
        if (colon == std::string_view::npos || (colon != 8 && colon != 32))
            return false;
        std::array<std::uint32_t, 4> words {};
        for (std::size_t i = 0; i * 8 < colon; ++i) {
            auto group = text.substr(i * 8, 8);
            if (std::from_chars(group.data(), group.data() + 8, words[i], 16).ptr != group.data() + 8)
                return false;
        }
        auto portText = text.substr(colon + 1);
        if (std::from_chars(portText.data(), portText.data() + portText.size(), port, 16).ptr != portText.data() + portText.size())
            return false;
        if (colon == 8) {
            address = words[0];
            return true;
        }
        // ::ffff:a.b.c.d
        const std::uint32_t mapped = htonl(0xFFFF);
        if (words[0] != 0 || words[1] != 0 || words[2] != mapped)
            return false;
        address = words[3];
        return true;
    }

}

LoopbackPeerOwners::LoopbackPeerOwners(std::uint16_t serverPort)
    : m_serverPort(serverPort)
{
    readTable("/proc/net/tcp");
    readTable("/proc/net/tcp6");
}

void LoopbackPeerOwners::readTable(const char* path)
{
    std::ifstream in(path);
    std::string line;
    // The heading line names the columns.
    std::getline(in, line);
    const std::uint32_t loopback = htonl(INADDR_LOOPBACK);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits;
        unsigned long uid {};
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid))
            continue;
        std::uint32_t remoteAddress {}, localAddress {};
        std::uint16_t remotePort {}, localPort {};
        // In a client's row the remote end is the server, so this drops the server's own accepted
        // sockets, whose remote end is the client.
        if (!parseEndpoint(remote, remoteAddress, remotePort) || remoteAddress != loopback || remotePort != m_serverPort)
            continue;
        if (parseEndpoint(local, localAddress, localPort))
            m_owners[{ localAddress, localPort }] = static_cast<uid_t>(uid);
    }
}

std::optional<uid_t> LoopbackPeerOwners::ownerOf(int acceptedFd) const
{
    // The server listens on IPv4 alone.
    sockaddr_in peer {};
    socklen_t length = sizeof peer;
    if (::getpeername(acceptedFd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return std::nullopt;
    // The address stays in network order and the port goes to host order, as parseEndpoint() left
    // them in the keys.
    auto found = m_owners.find({ peer.sin_addr.s_addr, ntohs(peer.sin_port) });
    if (found == m_owners.end())
        return std::nullopt;
    return found->second;
}

}
