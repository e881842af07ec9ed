#include "platform/services/ServiceStandIn.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/ServiceLog.h"

namespace Svc {

ServiceStandIn::ServiceStandIn(Fnd::Environment& environment, std::string service, Fnd::LogLevel callLevel)
    : m_environment(environment)
    , m_log(environment.get<ServiceLog>())
    , m_runLoop(environment.get<Fnd::RunLoop>())
    , m_service(std::move(service))
    , m_callLevel(callLevel)
{
}

ServiceStandIn::~ServiceStandIn() = default;

std::vector<CallRecord> ServiceStandIn::calls() const
{
    return m_log.records(m_service);
}

int ServiceStandIn::callCount(std::string_view name) const
{
    int count = 0;
    for (auto& call : m_log.records())
        count += call.service == m_service && call.name == name;
    return count;
}

CallRecord ServiceStandIn::lastCall(std::string_view name) const
{
    auto& records = m_log.records();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // Searched from the newest end, so the first match is the latest call.
        if (it->service == m_service && (name.empty() || it->name == name))
            return *it;
    }
    return {};
}

Outcome ServiceStandIn::outcomeFor(std::string_view operation) const
{
    auto found = m_outcomes.find(operation);
    return found != m_outcomes.end() ? found->second : m_defaultOutcome;
}

void ServiceStandIn::resetAnswers()
{
    m_defaultOutcome = Outcome::success();
    m_outcomes.clear();
    m_answerer = nullptr;
}

CallRecord ServiceStandIn::record(std::string name, Fnd::Json arguments)
{
    // Null arguments become an empty object, so a recorded call has an object there too.
    if (arguments.isNullOrMissing())
        arguments = Fnd::Json::object();
    CallRecord call { m_service, std::move(name), std::move(arguments) };
    Fnd::Log::write(m_callLevel, m_service + ": " + call.name);
    m_log.append(call);
    return call;
}

void ServiceStandIn::later(double delay, std::function<void()> block)
{
    std::weak_ptr<int> alive = m_alive;
    auto guarded = [alive, block = std::move(block)] {
        if (!alive.expired())
            block();
    };
    // A delay of zero or less still goes through the run loop, so the block does not run inside
    // the caller.
    if (delay > 0)
        m_runLoop.dispatchAfter(delay, std::move(guarded));
    else
        m_runLoop.dispatchAsync(std::move(guarded));
}

void ServiceStandIn::answer(const CallRecord& request, std::function<void(const Outcome&)> deliver)
{
    if (!m_answerer) {
        // Chosen now, not at delivery: a setOutcome made during the delay affects later requests
        // only.
        Outcome outcome = outcomeFor(request.name);
        later(outcome.delay, [deliver = std::move(deliver), outcome] { deliver(outcome); });
        return;
    }
    // The answerer may reply at once, later, or (by mistake) twice: the client hears once.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<int> alive = m_alive;
    Reply reply = [this, alive, answered, deliver = std::move(deliver), service = m_service](Outcome outcome) {
        if (alive.expired())
            return;
        if (*answered) {
            Fnd::log(service + ": request answered twice; the second answer is dropped");
            return;
        }
        *answered = true;
        later(outcome.delay, [deliver, outcome] { deliver(outcome); });
    };
    m_answerer(request, std::move(reply));
}

}
