#pragma once

#include "platform/foundation/ProxyRequestHead.h"
#include "platform/foundation/ProxyResolver.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fnd {

// One connection to HostMappingProxy, driven by its thread through poll(): reads the request
// head (at most maxHeadBytes), then, once given the addresses of the host, connects to them in
// turn and relays bytes both ways (at most bufferBytes waiting in each direction) until the
// server's side ends. A refused request gets its status and the connection ends.
class ProxyConnection {
public:
    enum class Stage { ReadingHead, Resolving, Connecting, Relaying, Refusing, Done };

    static constexpr std::size_t bufferBytes = 64 * 1024;

    ProxyConnection(int clientFd, std::size_t maxHeadBytes);
    ~ProxyConnection();
    ProxyConnection(const ProxyConnection&) = delete;
    ProxyConnection& operator=(const ProxyConnection&) = delete;

    Stage stage() const { return m_stage; }
    // Resolving: the request's host and port.
    const ProxyRequestHead& request() const { return m_request; }

    int clientFd() const { return m_client; }
    int upstreamFd() const { return m_upstream; }
    // What to poll for on each side; 0: nothing.
    short clientEvents() const;
    short upstreamEvents() const;
    void onClient(short revents);
    void onUpstream(short revents);

    // Resolving: where to connect (empty: the host did not resolve).
    void connectTo(std::vector<ProxyResolver::Address> addresses);
    // Answers `status` and ends the connection.
    void refuse(int status);

private:
    void readHead();
    void connectNext();
    void connected();
    void relayIn(int fd, std::string& into, bool& ended);
    void relayOut(int fd, std::string& from, std::size_t& sent);
    void settle();

    int m_client { -1 };
    int m_upstream { -1 };
    std::size_t m_maxHeadBytes;
    Stage m_stage { Stage::ReadingHead };
    ProxyRequestHead m_request;
    std::vector<ProxyResolver::Address> m_addresses;
    std::size_t m_nextAddress { 0 };
    // Bytes waiting for each side, and how many of them were sent.
    std::string m_toUpstream;
    std::size_t m_toUpstreamSent { 0 };
    std::string m_toClient;
    std::size_t m_toClientSent { 0 };
    bool m_clientEnded { false };
    bool m_upstreamEnded { false };
    bool m_upstreamShut { false };
    std::size_t m_drained { 0 };
};

}
