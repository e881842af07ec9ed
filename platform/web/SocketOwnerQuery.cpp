#include "platform/web/SocketOwnerQuery.h"

#include "platform/foundation/Log.h"
#include "platform/web/LoopbackPeerOwners.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace Web {

namespace {

    // Whether the socket answered for is connected to remote:remotePort (network order; 0:0 for a
    // listening socket). Where no connection matches, the kernel's lookup answers with a socket
    // listening at the address asked about.
    bool connectedTo(const inet_diag_msg& answer, std::uint32_t remote, std::uint16_t remotePort)
    {
        const auto& id = answer.id;
        if (id.idiag_dport != remotePort)
            return false;
        if (answer.idiag_family == AF_INET)
            return id.idiag_dst[0] == remote;
        // An IPv6 socket connected to ::ffff:a.b.c.d.
        return answer.idiag_family == AF_INET6 && id.idiag_dst[0] == 0 && id.idiag_dst[1] == 0
            && id.idiag_dst[2] == htonl(0xFFFF) && id.idiag_dst[3] == remote;
    }

}

SocketOwnerQuery::SocketOwnerQuery(int listenFd, int diagnosedProtocol)
    : m_protocol(diagnosedProtocol)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    if (::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET) {
        stopAsking("the listening socket is not an IPv4 one");
        return;
    }
    m_serverPort = ntohs(address.sin_port);
    m_netlink = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (m_netlink < 0) {
        stopAsking(std::strerror(errno));
        return;
    }
    // The kernel answers before the request's send returns; this only keeps a broken one from
    // holding the thread.
    timeval timeout { 1, 0 };
    ::setsockopt(m_netlink, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // The listening socket is ours: an answer naming another user, or none, is not to be trusted.
    Owner listener;
    auto answer = ask(address.sin_addr.s_addr, address.sin_port, 0, 0, listener);
    if (answer == Answer::NotFound)
        stopAsking(std::strerror(ENOENT));
    else if (answer == Answer::Found && (listener.closed || listener.uid != ::geteuid()))
        stopAsking("it named another user for the listening socket");
}

SocketOwnerQuery::~SocketOwnerQuery()
{
    if (m_netlink >= 0)
        ::close(m_netlink);
}

std::vector<SocketOwnerQuery::Owner> SocketOwnerQuery::owners(std::span<const int> acceptedFds)
{
    std::vector<Owner> found(acceptedFds.size());
    std::size_t next = 0;
    while (next < acceptedFds.size() && asksTheKernel()) {
        if (!askAbout(acceptedFds[next], found[next])) {
            found[next] = {};
            break;
        }
        ++next;
    }
    if (next == acceptedFds.size())
        return found;
    LoopbackPeerOwners tables(m_serverPort);
    for (; next < acceptedFds.size(); ++next)
        found[next].uid = tables.ownerOf(acceptedFds[next]);
    return found;
}

bool SocketOwnerQuery::askAbout(int acceptedFd, Owner& owner)
{
    // The client's end is asked about as seen from its side: from its address to ours.
    sockaddr_in client {}, server {};
    socklen_t clientLength = sizeof client, serverLength = sizeof server;
    if (::getpeername(acceptedFd, reinterpret_cast<sockaddr*>(&client), &clientLength) != 0) {
        // Reset by the client before it was taken.
        owner.closed = errno == ENOTCONN;
        return true;
    }
    if (::getsockname(acceptedFd, reinterpret_cast<sockaddr*>(&server), &serverLength) != 0 || client.sin_family != AF_INET
        || server.sin_family != AF_INET)
        return true;
    switch (ask(client.sin_addr.s_addr, client.sin_port, server.sin_addr.s_addr, server.sin_port, owner)) {
    case Answer::Found:
        return true;
    case Answer::NotFound:
        // The kernel answers, and has no such socket any more.
        owner.closed = true;
        return true;
    case Answer::Failed:
        return false;
    }
    return false;
}

SocketOwnerQuery::Answer SocketOwnerQuery::ask(
    std::uint32_t local, std::uint16_t localPort, std::uint32_t remote, std::uint16_t remotePort, Owner& owner)
{
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message {};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.header.nlmsg_seq = ++m_sequence;
    // An IPv4 lookup finds an IPv6 socket connected to ::ffff:127.0.0.1 too.
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = static_cast<std::uint8_t>(m_protocol);
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = localPort;
    message.request.id.idiag_dport = remotePort;
    message.request.id.idiag_src[0] = local;
    message.request.id.idiag_dst[0] = remote;
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    ssize_t sent = 0;
    do
        sent = ::send(m_netlink, &message, sizeof message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(sizeof message)) {
        stopAsking(sent < 0 ? std::strerror(errno) : "a short send");
        return Answer::Failed;
    }
    alignas(nlmsghdr) char buffer[8192];
    while (true) {
        auto got = ::recv(m_netlink, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            stopAsking(got < 0 ? std::strerror(errno) : "no answer");
            return Answer::Failed;
        }
        int left = static_cast<int>(got);
        for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, left); header = NLMSG_NEXT(header, left)) {
            // An answer to an earlier request that gave up waiting.
            if (header->nlmsg_seq != m_sequence)
                continue;
            if (header->nlmsg_type == NLMSG_ERROR && header->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr))) {
                int error = -static_cast<const nlmsgerr*>(NLMSG_DATA(header))->error;
                if (error == ENOENT)
                    return Answer::NotFound;
                stopAsking(std::strerror(error));
                return Answer::Failed;
            }
            if (header->nlmsg_type == SOCK_DIAG_BY_FAMILY && header->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                const auto* answer = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
                if (!connectedTo(*answer, remote, remotePort))
                    return Answer::NotFound;
                // A socket its process has closed has no inode; one in TIME-WAIT no user either.
                owner.closed = answer->idiag_inode == 0;
                if (!owner.closed)
                    owner.uid = static_cast<uid_t>(answer->idiag_uid);
                return Answer::Found;
            }
            stopAsking("an answer of an unknown form");
            return Answer::Failed;
        }
    }
}

void SocketOwnerQuery::stopAsking(const std::string& reason)
{
    if (m_netlink >= 0)
        ::close(m_netlink);
    m_netlink = -1;
    Fnd::log("web proxy: the kernel's socket diagnostics do not say who opened a connection (" + reason
        + "); its TCP tables are read instead");
}

}
