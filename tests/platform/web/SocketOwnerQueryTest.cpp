#include "platform/web/SocketOwnerQuery.h"
#include "tests/support/ChildSockets.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackSockets.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TestSupport::ChildSockets;
using TestSupport::listenOnLoopback;

// Whether the kernel's socket diagnostics list this machine's TCP listeners (a dump, not the
// query's lookup of one socket).
bool kernelListsSockets()
{
    int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return false;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message {};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = 1u << 10; // listening
    alignas(nlmsghdr) char answer[8192];
    timeval timeout { 5, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool lists = ::send(fd, &message, sizeof message, 0) == sizeof message
        && ::recv(fd, answer, sizeof answer, 0) >= static_cast<ssize_t>(sizeof(nlmsghdr))
        && reinterpret_cast<const nlmsghdr*>(answer)->nlmsg_type == SOCK_DIAG_BY_FAMILY;
    ::close(fd);
    return lists;
}

// How the client end of a connection is left before the query; or, instead of a connection
// accepted, a socket of another kind.
enum class End { Open, OpenIPv6, Closed, Reset, OtherUsers, Udp, Unix };

// Accepts one connection, whose reads give up after 10 s.
int acceptOne(int listener)
{
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    timeval timeout { 10, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

// A connection accepted on `listener` whose client end is left as `end` says; its server end.
int accepted(int listener, std::uint16_t port, End end, std::vector<int>& clients, ChildSockets* other)
{
    if (end == End::Udp) {
        // Connected to the listener's address: no TCP socket is at its own.
        int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port);
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
        return fd;
    }
    if (end == End::Unix) {
        int pair[2] { -1, -1 };
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        clients.push_back(pair[1]);
        return pair[0];
    }
    if (end == End::OtherUsers) {
        EXPECT_EQ(other->open(port, 1), 1);
        return acceptOne(listener);
    }
    int client = TestSupport::connectToLoopback(port, end == End::OpenIPv6);
    EXPECT_GE(client, 0);
    int server = acceptOne(listener);
    char byte = 0;
    if (end == End::Closed) {
        ::close(client);
        // Its end reached this side.
        EXPECT_EQ(::recv(server, &byte, 1, 0), 0);
    } else if (end == End::Reset) {
        linger abort { 1, 0 };
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(client);
        EXPECT_EQ(::recv(server, &byte, 1, 0), -1);
    } else {
        clients.push_back(client);
    }
    return server;
}

// The kernel names the user of each connection's client end, or says it is closed; where it is
// asked in a way it refuses, the tables name the users of the open ones, and the log says so once.
TEST(SocketOwnerQueryTest, NamesTheUserOfEachClientEndOrSaysItIsClosed)
{
    std::optional<ChildSockets> other;
    if (::geteuid() == 0)
        other.emplace(ChildSockets::User::Nobody);
    struct Case {
        const char* what;
        End end;
        // From the kernel; the tables say the same of open ones, and nothing is closed for them.
        std::optional<uid_t> uid;
        bool closed;
    };
    const uid_t self = ::geteuid();
    std::vector<Case> cases {
        { "open", End::Open, self, false },
        { "open, from IPv6", End::OpenIPv6, self, false },
        { "closed by its client", End::Closed, std::nullopt, true },
        { "reset by its client", End::Reset, std::nullopt, true },
        { "no TCP socket at the client's address", End::Udp, std::nullopt, true },
        { "not an IPv4 socket", End::Unix, std::nullopt, false },
    };
    if (other && other->started())
        cases.push_back({ "another user's", End::OtherUsers, ChildSockets::nobody, false });
    for (bool refusing : { false, true }) {
        SCOPED_TRACE(refusing ? "the kernel refusing" : "the kernel asked");
        TestSupport::LogCapture log;
        std::uint16_t port = 0;
        int listener = listenOnLoopback(port, 16);
        // A protocol for experiments, which the kernel keeps no diagnostics for.
        Web::SocketOwnerQuery query(listener, refusing ? 253 : IPPROTO_TCP);
        if (!refusing && !kernelListsSockets()) {
            // A container may close netlink: only the tables are tested there.
            ::close(listener);
            continue;
        }
        EXPECT_EQ(query.asksTheKernel(), !refusing);
        std::vector<int> clients, servers;
        for (const auto& item : cases)
            servers.push_back(accepted(listener, port, item.end, clients, other ? &*other : nullptr));
        // One batch, then each again on its own.
        auto owners = query.owners(servers);
        ASSERT_EQ(owners.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].what);
            // An EINTR left in errno by an earlier call asks nothing again.
            errno = EINTR;
            auto again = query.owners(std::vector<int> { servers[i] });
            for (const auto& owner : { owners[i], again.at(0) }) {
                if (refusing) {
                    // A closed socket may linger in the tables, its user unknown or root.
                    if (!cases[i].closed)
                        EXPECT_EQ(owner.uid, cases[i].uid);
                    EXPECT_FALSE(owner.closed);
                } else {
                    EXPECT_EQ(owner.uid, cases[i].uid);
                    EXPECT_EQ(owner.closed, cases[i].closed);
                }
            }
        }
        EXPECT_EQ(log.count("its TCP tables are read instead"), refusing ? 1 : 0);
        if (other && other->started())
            other->resetAndEnd();
        for (int fd : clients)
            ::close(fd);
        for (int fd : servers)
            ::close(fd);
        ::close(listener);
    }
}

}
