#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Fnd {
class Environment;
class HttpClient;
}

namespace Web {

class SocketOwnerCheck;

// A local HTTP proxy on 127.0.0.1 for the web engine alone (env.get<HostMappingProxy>() or
// HostMappingProxy::shared()). A caller must present the credentials of this run, made at
// random and handed out only in url(); one without them is answered 407 and closed as soon as
// its head shows it. Then "CONNECT host:port" opens a tunnel, and a request for an absolute
// "http://" address is forwarded (one request per connection), each only when the HTTP client's
// resolver overrides ("net.resolve") map that host and port, to the addresses they map it to
// (never the proxy itself). Anything else is refused (400; 403 for a host the map does not
// hold, or an address literal; 431 for a head past maxHeadBytes, 502 when the host cannot be
// reached, 503 past maxConnections). TLS passes through the tunnel untouched: the engine
// verifies it.
//
// A connection has headSeconds (on the Clock, by a timer of the main run loop) to show its
// credentials, else it is closed; an open tunnel is left alone. Connections not yet shown to
// be the engine's never take its places: past maxUnprovenConnections of them, the oldest is
// dropped (a SOCKS handshake whose login was accepted is the engine's, and finishes). Every
// waiting connection is taken at once (no more than that bound of the engine's user's before
// those are read), and one whose client socket another user holds
// (SocketOwnerQuery: the kernel is asked about that one socket), or whose client has closed it
// already, is reset before anything is read from it, so the engine's loads do not depend on what
// other users open.
//
// One worker thread, started by the first port() or url() on an ephemeral port, serves every
// connection; it is stopped and joined, its connections closed, when the Environment goes away.
class HostMappingProxy {
public:
    static constexpr int maxConnections = 128;
    static constexpr int maxUnprovenConnections = 64;
    static constexpr std::size_t maxHeadBytes = 16 * 1024;
    static constexpr double headSeconds = 10;

    // The user holding a connection's client socket is found by `ownerCheck`; by default the
    // kernel is asked.
    explicit HostMappingProxy(Fnd::Environment&);
    HostMappingProxy(Fnd::Environment&, std::unique_ptr<const SocketOwnerCheck> ownerCheck);
    ~HostMappingProxy();
    HostMappingProxy(const HostMappingProxy&) = delete;
    HostMappingProxy& operator=(const HostMappingProxy&) = delete;

    static HostMappingProxy& shared();

    // Main thread. Starts the proxy on the first call, and takes the HTTP client's resolver
    // overrides as they are now for the connections that follow. 0 (logged) when it cannot
    // listen.
    std::uint16_t port();
    // "http://<user>:<password>@127.0.0.1:<port>" with this run's credentials, for the engine's
    // proxy settings only (never logged); empty when the overrides map no host or it cannot
    // listen.
    std::string url();

private:
    struct Worker;

    Fnd::Environment& m_environment;
    std::unique_ptr<const SocketOwnerCheck> m_ownerCheck;
    std::shared_ptr<Worker> m_worker;
    bool m_failed { false };
};

}
