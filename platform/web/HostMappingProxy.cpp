#include "platform/web/HostMappingProxy.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Hex.h"
#include "platform/foundation/HostMapping.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/web/ProxyConnection.h"
#include "platform/web/ProxyResolver.h"
#include "platform/web/SocketOwnerCheck.h"
#include "platform/web/SocketOwnerQuery.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Web {

namespace {

    // The user name of the proxy credentials; the password is the run's secret.
    constexpr const char* proxyUser = "web";

    // Connections taken at a time (their owners asked for together), and in one turn of the loop.
    constexpr std::size_t acceptBatch = 64;
    constexpr std::size_t acceptedInATurn = 1024;

    // Closes `fd` with a reset, nothing read from it or sent.
    void reset(int fd)
    {
        linger abort { 1, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(fd);
    }

    // Hex of 32 random bytes from the kernel; empty when it has none to give.
    std::string proxySecret()
    {
        char bytes[32];
        if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
            return {};
        return Fnd::hexEncode(std::string_view(bytes, sizeof bytes));
    }

}

// The listening socket and the thread that serves every connection with poll().
struct HostMappingProxy::Worker {
    Worker(Fnd::Clock& clock, Fnd::RunLoop& runLoop)
        : m_clock(clock)
        , m_runLoop(runLoop)
    {
    }

    ~Worker()
    {
        if (m_sweep)
            m_sweep->invalidate();
        if (m_thread.joinable()) {
            m_stopping = true;
            wake();
            m_thread.join();
        }
        m_connections.clear();
        if (m_listenFd >= 0)
            ::close(m_listenFd);
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
    }

    // Binds 127.0.0.1 on an ephemeral port, its connections' owners found by `ownerCheck`, and
    // starts the thread; false with `failure` set.
    bool start(std::weak_ptr<Worker> self, const SocketOwnerCheck& ownerCheck, std::string& failure)
    {
        m_self = std::move(self);
        m_secret = proxySecret();
        if (m_secret.empty()) {
            failure = "no random bytes for its credentials";
            return false;
        }
        m_credentials = Fnd::Base64::encode(std::string(proxyUser) + ":" + m_secret);
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_wakeFd < 0 || m_listenFd < 0) {
            failure = std::strerror(errno);
            return false;
        }
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_listenFd, SOMAXCONN) != 0
            || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            failure = std::strerror(errno);
            return false;
        }
        m_port = ntohs(address.sin_port);
        m_owners = ownerCheck.queryFor(m_listenFd);
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void setMapping(const std::vector<std::string>& entries)
    {
        std::lock_guard lock(m_mutex);
        m_mapping = Fnd::HostMapping(entries);
    }

    void wake()
    {
        std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
    }

    void run()
    {
        std::vector<pollfd> fds;
        // For each connection polled: its id, and whether the entry is its upstream side.
        std::vector<std::pair<std::uint64_t, bool>> owners;
        while (!m_stopping) {
            fds.clear();
            owners.clear();
            fds.push_back({ m_wakeFd, POLLIN, 0 });
            fds.push_back({ m_listenFd, POLLIN, 0 });
            for (auto& [id, connection] : m_connections) {
                if (auto events = connection->clientEvents()) {
                    fds.push_back({ connection->clientFd(), events, 0 });
                    owners.emplace_back(id, false);
                }
                if (auto events = connection->upstreamEvents()) {
                    fds.push_back({ connection->upstreamFd(), events, 0 });
                    owners.emplace_back(id, true);
                }
            }
            if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
                break;
            if (m_stopping)
                break;
            if (fds[0].revents) {
                std::uint64_t count = 0;
                [[maybe_unused]] auto read = ::read(m_wakeFd, &count, sizeof count);
            }
            for (std::size_t i = 0; i < owners.size(); ++i) {
                auto revents = fds[i + 2].revents;
                auto found = m_connections.find(owners[i].first);
                if (!revents || found == m_connections.end())
                    continue;
                if (owners[i].second)
                    found->second->onUpstream(revents);
                else
                    found->second->onClient(revents);
                advance(*found->second);
            }
            if (m_sweepDue.exchange(false))
                dropLate();
            // Connections that ended make room before new ones are taken.
            std::erase_if(m_connections, [](const auto& entry) { return entry.second->stage() == ProxyConnection::Stage::Done; });
            if (fds[1].revents)
                acceptWaiting();
            armSweep();
        }
    }

    // Takes every connection waiting to be accepted. One whose client socket another user holds,
    // or that its client has closed already, is reset before anything is read from it; past the
    // bound of unproven ones, the oldest of them makes room. The others are served, and what they
    // sent is read, before more than acceptedInATurn, or than that bound kept, are taken.
    void acceptWaiting()
    {
        std::size_t refused = 0;
        std::size_t kept = 0;
        std::vector<int> taken;
        for (std::size_t turn = 0; turn < acceptedInATurn && kept < static_cast<std::size_t>(maxUnprovenConnections); turn += acceptBatch) {
            taken.clear();
            while (taken.size() < acceptBatch) {
                int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0)
                    break;
                taken.push_back(fd);
            }
            auto owners = m_owners ? m_owners->owners(taken) : std::vector<SocketOwnerQuery::Owner>(taken.size());
            for (std::size_t i = 0; i < taken.size(); ++i) {
                if (owners[i].closed || (owners[i].uid && *owners[i].uid != ::geteuid())) {
                    reset(taken[i]);
                    ++refused;
                    continue;
                }
                keep(taken[i]);
                ++kept;
            }
            if (taken.size() < acceptBatch)
                break;
        }
        if (refused)
            Fnd::logDebug([&] { return "web proxy: reset " + std::to_string(refused) + " connections of other users or closed by their clients"; });
    }

    // A connection of the engine's user, not yet shown to be the engine's; past the bound of
    // such ones, the oldest makes room.
    void keep(int fd)
    {
        auto unproven = std::count_if(m_connections.begin(), m_connections.end(), [](const auto& entry) {
            return entry.second->unproven() && entry.second->stage() != ProxyConnection::Stage::Done;
        });
        if (unproven >= maxUnprovenConnections) {
            auto oldest = std::find_if(m_connections.begin(), m_connections.end(), [](const auto& entry) {
                return entry.second->unproven() && entry.second->stage() != ProxyConnection::Stage::Done;
            });
            Fnd::logWarning("web proxy: dropped the oldest of " + std::to_string(unproven)
                + " connections without credentials");
            m_connections.erase(oldest);
        }
        m_connections.emplace(m_nextId++, std::make_unique<ProxyConnection>(fd, maxHeadBytes, m_credentials, m_clock.now() + headSeconds));
    }

    // A connection that has just read its head learns where to go: only to a host and port
    // the map holds, at the addresses it maps them to.
    void advance(ProxyConnection& connection)
    {
        if (connection.stage() != ProxyConnection::Stage::Resolving)
            return;
        auto engines = std::count_if(m_connections.begin(), m_connections.end(), [&](const auto& entry) {
            auto stage = entry.second->stage();
            return entry.second.get() != &connection && !entry.second->unproven()
                && (stage == ProxyConnection::Stage::Connecting || stage == ProxyConnection::Stage::Relaying);
        });
        if (engines >= maxConnections) {
            Fnd::logWarning("web proxy: refused a connection past " + std::to_string(maxConnections));
            connection.refuse(503);
            return;
        }
        const auto& request = connection.request();
        std::vector<std::string> mapped;
        if (ProxyResolver::numeric(request.host, request.port).empty()) {
            std::lock_guard lock(m_mutex);
            mapped = m_mapping.addresses(request.host, request.port);
        }
        std::vector<ProxyResolver::Address> addresses;
        for (const auto& address : mapped) {
            for (const auto& numeric : ProxyResolver::numeric(address, request.port)) {
                if (request.port != m_port || !ProxyResolver::isLocal(numeric))
                    addresses.push_back(numeric);
            }
        }
        if (addresses.empty()) {
            Fnd::logWarning(
                "web proxy: refused " + request.host + ":" + std::to_string(request.port) + ", not a mapped host");
            connection.refuse(403);
            return;
        }
        connection.connectTo(std::move(addresses));
    }

    // Closes the unproven connections whose time is up.
    void dropLate()
    {
        m_armedFor = std::numeric_limits<double>::infinity();
        double now = m_clock.now();
        for (auto& [id, connection] : m_connections) {
            if (connection->unproven() && connection->stage() != ProxyConnection::Stage::Done && connection->deadline() <= now)
                connection->drop();
        }
    }

    // Asks the main run loop for a sweep at the earliest deadline, when none comes by then.
    void armSweep()
    {
        double earliest = std::numeric_limits<double>::infinity();
        for (auto& [id, connection] : m_connections) {
            if (connection->unproven() && connection->stage() != ProxyConnection::Stage::Done)
                earliest = std::min(earliest, connection->deadline());
        }
        if (!(earliest < m_armedFor))
            return;
        m_armedFor = earliest;
        m_runLoop.dispatchAsync([self = m_self, earliest] {
            if (auto worker = self.lock())
                worker->scheduleSweep(earliest);
        });
    }

    // Main thread.
    void scheduleSweep(double when)
    {
        if (m_sweep && m_sweep->isValid() && m_sweep->fireDate() <= when)
            return;
        if (m_sweep)
            m_sweep->invalidate();
        m_sweep = Fnd::Timer::make(std::max(0.0, when - m_clock.now()), false, [self = m_self](Fnd::Timer&) {
            if (auto worker = self.lock()) {
                worker->m_sweepDue = true;
                worker->wake();
            }
        });
        m_runLoop.addTimer(m_sweep, Fnd::RunLoopMode::Common);
    }

    Fnd::Clock& m_clock;
    Fnd::RunLoop& m_runLoop;
    // Worker thread, once started; none without the check.
    std::unique_ptr<SocketOwnerQuery> m_owners;
    std::weak_ptr<Worker> m_self;
    std::string m_secret;
    std::string m_credentials;
    std::uint16_t m_port { 0 };
    int m_listenFd { -1 };
    int m_wakeFd { -1 };
    std::atomic<bool> m_stopping { false };
    std::mutex m_mutex;
    Fnd::HostMapping m_mapping;
    std::uint64_t m_nextId { 1 };
    std::map<std::uint64_t, std::unique_ptr<ProxyConnection>> m_connections;
    // Worker thread: the earliest sweep asked for and not yet done.
    double m_armedFor { std::numeric_limits<double>::infinity() };
    // Main thread: the timer of the next sweep; set: a sweep is due.
    std::shared_ptr<Fnd::Timer> m_sweep;
    std::atomic<bool> m_sweepDue { false };
    std::thread m_thread;
};

HostMappingProxy::HostMappingProxy(Fnd::Environment& environment)
    : HostMappingProxy(environment, std::make_unique<SocketOwnerCheck>())
{
}

HostMappingProxy::HostMappingProxy(Fnd::Environment& environment, std::unique_ptr<const SocketOwnerCheck> ownerCheck)
    : m_environment(environment)
    , m_ownerCheck(std::move(ownerCheck))
{
    // Made first, so that they outlive the proxy.
    environment.get<Fnd::HttpClient>();
    environment.get<Fnd::Clock>();
    environment.get<Fnd::RunLoop>();
}

HostMappingProxy::~HostMappingProxy() = default;

HostMappingProxy& HostMappingProxy::shared() { return Fnd::Environment::current().get<HostMappingProxy>(); }

std::uint16_t HostMappingProxy::port()
{
    if (!m_worker && !m_failed) {
        auto worker = std::make_shared<Worker>(m_environment.get<Fnd::Clock>(), m_environment.get<Fnd::RunLoop>());
        std::string failure;
        if (worker->start(worker, *m_ownerCheck, failure)) {
            m_worker = std::move(worker);
        } else {
            m_failed = true;
            Fnd::logError("web proxy: cannot listen on 127.0.0.1: " + failure);
        }
    }
    if (!m_worker)
        return 0;
    m_worker->setMapping(m_environment.get<Fnd::HttpClient>().resolveOverrides());
    return m_worker->m_port;
}

std::string HostMappingProxy::url()
{
    if (Fnd::HostMapping(m_environment.get<Fnd::HttpClient>().resolveOverrides()).empty())
        return {};
    auto number = port();
    if (!number)
        return {};
    return std::string("http://") + proxyUser + ":" + m_worker->m_secret + "@127.0.0.1:" + std::to_string(number);
}

}
