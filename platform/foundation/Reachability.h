#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace Fnd {

class Environment;
class RunLoop;

// The network reachability of the device (env singleton). Nothing probes the host: the
// status is what tests or the demo set, ReachableViaWiFi by default. Monitors get their
// handler called on the main run loop: once with the current status when monitoring
// starts, then at every change. Main thread only.
class Reachability {
public:
    enum Status : int {
        Unknown = -1,
        NotReachable = 0,
        ReachableViaWWAN = 1,
        ReachableViaWiFi = 2,
    };
    using Handler = std::function<void(Status)>;
    using MonitorId = std::uint64_t;

    explicit Reachability(Environment&);

    static Reachability& shared();

    Status status() const { return m_status; }
    bool isReachable() const { return m_status == ReachableViaWWAN || m_status == ReachableViaWiFi; }
    // Changes the status; every monitor hears of a change on a later turn of the main loop.
    void setStatus(Status status);

    // Starts a monitor; returns its id. The handler is kept until stopMonitoring.
    MonitorId startMonitoring(Handler handler);
    void stopMonitoring(MonitorId id);
    bool isMonitoring(MonitorId id) const { return m_monitors.count(id) != 0; }

private:
    void deliver(MonitorId id, Status status);

    RunLoop& m_runLoop;
    Status m_status { ReachableViaWiFi };
    std::map<MonitorId, Handler> m_monitors;
    MonitorId m_nextId { 1 };
};

}
