#pragma once

#include "platform/web/ProxyRequestHead.h"
#include "platform/web/ProxyResolver.h"
#include "platform/web/SocksHandshake.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Web {

// One connection to HostMappingProxy, driven by its thread through poll(): reads the request
// head (at most maxHeadBytes) or a SOCKS 5 handshake, then, once given the addresses of the host, connects to them in
// turn and relays bytes both ways (at most bufferBytes waiting in each direction) until the
// server's side ends. A refused request gets its status and the connection ends; one whose
// head lacks the run's credentials is closed right after its answer.
class ProxyConnection {
public:
    enum class Stage { ReadingHead, Resolving, Connecting, Relaying, Refusing, Done };

    static constexpr std::size_t bufferBytes = 64 * 1024;

    // `credentials`: what the head must carry (ProxyRequestHead::parse). `deadline`: when an
    // unproven connection is dropped, on the Clock's monotonic scale.
    ProxyConnection(int clientFd, std::size_t maxHeadBytes, std::string credentials, double deadline);
    ~ProxyConnection();
    ProxyConnection(const ProxyConnection&) = delete;
    ProxyConnection& operator=(const ProxyConnection&) = delete;

    Stage stage() const { return m_stage; }
    // Not yet shown to be the engine's: its head is incomplete, or came without the credentials,
    // or its SOCKS handshake has not reached an accepted login.
    bool unproven() const { return !m_request.authorized && !(m_socks && m_socks->loggedIn()); }
    double deadline() const { return m_deadline; }
    // Closes the connection at once, nothing answered.
    void drop() { m_stage = Stage::Done; }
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
    void readSocks();
    // Sends `text` and ends the connection at once.
    void closeWith(const std::string& text);

    int m_client { -1 };
    int m_upstream { -1 };
    std::size_t m_maxHeadBytes;
    std::string m_credentials;
    double m_deadline;
    Stage m_stage { Stage::ReadingHead };
    ProxyRequestHead m_request;
    // Set when the client opened with SOCKS 5 rather than HTTP.
    std::optional<SocksHandshake> m_socks;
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
