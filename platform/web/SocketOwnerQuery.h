#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <vector>

#include <netinet/in.h>
#include <sys/types.h>

namespace Web {

// Who holds the client end of each loopback TCP connection accepted on one listening socket of
// 127.0.0.1. The kernel is asked about that one socket through its socket-diagnostics netlink
// interface, so the cost does not grow with the sockets on the machine. Where the kernel does not
// answer (no diagnostics module, netlink closed to a container, ...), every batch from then on is
// answered from one read of its tables (LoopbackPeerOwners), and the log says so once.
// One thread uses it.
class SocketOwnerQuery {
public:
    // Of one accepted connection.
    struct Owner {
        // The user id of the client's socket; none when not known.
        std::optional<uid_t> uid;
        // The client has closed its socket already (known from the kernel's answer only, never
        // from the tables): nobody waits for what the connection would answer.
        bool closed { false };
    };

    // `listenFd`: the listening socket, which the kernel is first asked about to see that it
    // answers. `diagnosedProtocol`: the protocol it is asked about; tests name one it has no
    // diagnostics for, to see the tables take over.
    explicit SocketOwnerQuery(int listenFd, int diagnosedProtocol = IPPROTO_TCP);
    ~SocketOwnerQuery();
    SocketOwnerQuery(const SocketOwnerQuery&) = delete;
    SocketOwnerQuery& operator=(const SocketOwnerQuery&) = delete;

    // Of each of `acceptedFds`, in order.
    std::vector<Owner> owners(std::span<const int> acceptedFds);
    // Whether the kernel's diagnostics answer (false once they have failed).
    bool asksTheKernel() const { return m_netlink >= 0; }

private:
    enum class Answer { Found, NotFound, Failed };

    // Asks about the TCP socket at local:localPort connected to remote:remotePort (addresses
    // and ports in network order).
    Answer ask(std::uint32_t local, std::uint16_t localPort, std::uint32_t remote, std::uint16_t remotePort, Owner& owner);
    // False when the kernel did not answer.
    bool askAbout(int acceptedFd, Owner& owner);
    // The tables answer from now on.
    void stopAsking(const std::string& reason);

    std::uint16_t m_serverPort { 0 };
    int m_protocol;
    int m_netlink { -1 };
    std::uint32_t m_sequence { 0 };
};

}
