/*
 * Starts form posts on the environment's HttpClient and tracks the unfinished ones under running
 * numbers in a map of weak pointers, which keeps no task alive. A post enters its task after the
 * start, and the completion removes it before the caller's block runs; cancelAllRequests works
 * from that map. The RSA key is parsed at the first demand and kept.
 */
#include "api/transport/AFAppDotNetAPIClient.h"

#include "api/request/RsaPublicKey.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"

#include <vector>

AFAppDotNetAPIClient::AFAppDotNetAPIClient(Fnd::Environment& environment)
    : m_environment(environment)
{
}

AFAppDotNetAPIClient::~AFAppDotNetAPIClient() = default;

AFAppDotNetAPIClient& AFAppDotNetAPIClient::sharedClient()
{
    return Fnd::Environment::current().get<AFAppDotNetAPIClient>();
}

std::shared_ptr<Fnd::HttpTask> AFAppDotNetAPIClient::post(std::string url, const Fnd::HttpRequest::Fields& fields,
    double timeout, Fnd::HttpTask::Completion completion)
{
    auto request = Fnd::HttpRequest::post(std::move(url));
    request.setFormFields(fields);
    request.timeout = timeout;
    std::uint64_t id = m_nextId++;
    auto task = m_environment.get<Fnd::HttpClient>().start(std::move(request),
        [this, id, completion = std::move(completion)](const Fnd::HttpResponse& response) {
            m_running.erase(id);
            if (completion)
                completion(response);
        });
    // An entry for a task that has already finished might never be erased again, and runningCount
    // would stay too high.
    if (task && !task->isFinished())
        m_running.emplace(id, task);
    return task;
}

void AFAppDotNetAPIClient::cancelAllRequests()
{
    // Collected first, because a completion that ran during a cancel would erase from m_running
    // while the loop walks it.
    std::vector<std::shared_ptr<Fnd::HttpTask>> running;
    for (auto& entry : m_running) {
        if (auto task = entry.second.lock())
            running.push_back(std::move(task));
    }
    for (auto& task : running)
        task->cancel();
}

const RsaPublicKey* AFAppDotNetAPIClient::publicKey()
{
    if (!m_publicKeyLoaded) {
        // Set before the parse, so a bad key is parsed and logged once and later calls just return
        // null.
        m_publicKeyLoaded = true;
        m_publicKey = RsaPublicKey::make(m_environment.get<Fnd::Config>().text("api.rsaPublicKey"));
        if (!m_publicKey)
            Fnd::logError("HTTP: the configured api.rsaPublicKey is no RSA public key");
    }
    return m_publicKey.get();
}
