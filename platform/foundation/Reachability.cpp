#include "platform/foundation/Reachability.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

namespace Fnd {

Reachability::Reachability(Environment& environment)
    : m_runLoop(environment.get<RunLoop>())
{
}

Reachability& Reachability::shared() { return Environment::current().get<Reachability>(); }

void Reachability::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    for (auto& [id, handler] : m_monitors)
        deliver(id, status);
}

Reachability::MonitorId Reachability::startMonitoring(Handler handler)
{
    auto id = m_nextId++;
    m_monitors.emplace(id, std::move(handler));
    deliver(id, m_status);
    return id;
}

void Reachability::stopMonitoring(MonitorId id) { m_monitors.erase(id); }

void Reachability::deliver(MonitorId id, Status status)
{
    // The singleton lives as long as the environment, and so as long as the loop's blocks.
    m_runLoop.dispatchAsync([this, id, status] {
        auto found = m_monitors.find(id);
        if (found == m_monitors.end() || !found->second)
            return;
        // A copy: the handler may stop its own monitor.
        auto handler = found->second;
        handler(status);
    });
}

}
