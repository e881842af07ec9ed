#pragma once

#include "platform/foundation/Forward.h"
#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/HttpTask.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class RsaPublicKey;

// The shared client of the transport, the reports and the direct web posts: form posts over
// the platform's HTTP stack (certificates and host names verified) with a deadline on the run
// loop's clock, and the registry of its requests in flight, which a screen can cancel.
// One per Environment (`AFAppDotNetAPIClient::sharedClient()`). Main thread.
class AFAppDotNetAPIClient {
public:
    explicit AFAppDotNetAPIClient(Fnd::Environment&);
    ~AFAppDotNetAPIClient();
    AFAppDotNetAPIClient(const AFAppDotNetAPIClient&) = delete;
    AFAppDotNetAPIClient& operator=(const AFAppDotNetAPIClient&) = delete;

    static AFAppDotNetAPIClient& sharedClient();

    // POSTs the fields as an application/x-www-form-urlencoded body. The completion runs once,
    // on the main run loop.
    std::shared_ptr<Fnd::HttpTask> post(std::string url, const Fnd::HttpRequest::Fields& fields, double timeout,
        Fnd::HttpTask::Completion completion);

    // Cancels every request in flight; each completes with HttpError::Cancelled on a later turn.
    void cancelAllRequests();
    int runningCount() const { return static_cast<int>(m_running.size()); }

    // The platform's public key of the configuration ("api.rsaPublicKey"), imported on first
    // use; null (and a log line) when it is no RSA public key.
    const RsaPublicKey* publicKey();

private:
    Fnd::Environment& m_environment;
    std::uint64_t m_nextId { 1 };
    std::map<std::uint64_t, std::weak_ptr<Fnd::HttpTask>> m_running;
    std::shared_ptr<RsaPublicKey> m_publicKey;
    bool m_publicKeyLoaded { false };
};
