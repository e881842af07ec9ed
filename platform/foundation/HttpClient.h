#pragma once

#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/HttpResponse.h"
#include "platform/foundation/HostMapping.h"
#include "platform/foundation/HttpTask.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Fnd {

class Environment;
class RunLoop;

// The platform's HTTP(S) stack (env.get<HttpClient>() or HttpClient::shared()), over
// libcurl: one worker thread, started on the first request, runs every transfer with a
// shared connection, DNS and TLS-session cache, and is stopped and joined when the
// Environment goes away (requests still in flight are dropped, their completions unrun).
//
// Certificates and host names are always verified, against the CA file of the
// configuration ("net.caFile"; relative paths are in the bundle; empty: the system's
// bundle). "net.resolve" lists resolver overrides "host:port:address" that map host names
// without asking DNS (the tests and the demo map the platform's hosts to loopback); while
// it maps any, a request for a host name it does not map fails at once (ConnectFailure, a log
// line naming the host) instead of asking DNS. Address literals are never looked up.
// "net.userAgent" replaces the default user agent. Every post sends an empty "Expect:".
// A reply body past the request's maxBodyBytes (16 MiB by default) fails the request.
//
// start() is called on the main thread; the completion runs there, on the run loop. The
// request's deadline is a common-mode timer of the run loop's clock; libcurl's own timeout
// is only a long backstop against a transfer that never ends.
class HttpClient {
public:
    using Completion = HttpTask::Completion;

    // libcurl's own limit for a transfer, in real seconds.
    static constexpr long backstopSeconds = 300;

    explicit HttpClient(Environment&);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& shared();

    std::shared_ptr<HttpTask> start(HttpRequest request, Completion completion);

    // Replace the configured values for the requests started afterwards.
    void setCaFile(std::string path);
    const std::string& caFile() const { return m_caFile; }
    void setResolveOverrides(std::vector<std::string> entries);
    void addResolveOverride(std::string entry);
    const std::vector<std::string>& resolveOverrides() const { return m_resolve; }

private:
    struct Worker;

    void taskFinished(std::uint64_t id);
    // The host of `url` when hosts are mapped and it is a name the map does not hold.
    std::string unmappedHost(const std::string& url) const;

    Environment& m_environment;
    RunLoop& m_runLoop;
    std::string m_caFile;
    std::vector<std::string> m_resolve;
    HostMapping m_mapping;
    std::string m_userAgent;
    std::uint64_t m_nextId { 1 };
    std::map<std::uint64_t, std::shared_ptr<HttpTask>> m_live;
    // Lives as long as the client; the worker's deliveries hold it weakly.
    std::shared_ptr<HttpClient*> m_self;
    std::shared_ptr<Worker> m_worker;
};

}
