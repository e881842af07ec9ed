#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Fnd {

class Environment;
class HttpClient;

// A local HTTP proxy on 127.0.0.1 that takes the web engine's requests by the HTTP client's
// rules (env.get<HostMappingProxy>() or HostMappingProxy::shared()): "CONNECT host:port" opens
// a tunnel, and a request for an absolute "http://" address is forwarded (one request per
// connection), each to the address that the client's resolver overrides ("net.resolve") map
// that host and port to, or to the host's own address from DNS when none does. Anything else
// is refused (400; 431 for a head past maxHeadBytes, 502 when the host cannot be reached, 503
// past maxConnections). TLS passes through the tunnel untouched: the engine verifies it.
//
// One worker thread, started by the first port() or url() on an ephemeral port, serves every
// connection; it is stopped and joined, its connections closed, when the Environment goes away.
class HostMappingProxy {
public:
    static constexpr int maxConnections = 128;
    static constexpr std::size_t maxHeadBytes = 16 * 1024;

    explicit HostMappingProxy(Environment&);
    ~HostMappingProxy();
    HostMappingProxy(const HostMappingProxy&) = delete;
    HostMappingProxy& operator=(const HostMappingProxy&) = delete;

    static HostMappingProxy& shared();

    // Main thread. Starts the proxy on the first call, and takes the HTTP client's resolver
    // overrides as they are now for the connections that follow. 0 (logged) when it cannot
    // listen.
    std::uint16_t port();
    // "http://127.0.0.1:<port>", for the engine's proxy settings; empty when it cannot listen.
    std::string url();

private:
    struct Worker;

    HttpClient& m_client;
    std::shared_ptr<Worker> m_worker;
    bool m_failed { false };
};

}
