/*
 * Serves proxy connections on the loopback interface from one thread built around poll(). port()
 * starts the worker and hands it the current overrides; the worker accepts connections, lets each
 * ProxyConnection read its request head, and then chooses addresses from the overrides, from a
 * numeric host or from the resolver. Connections are known by id, so a look-up that finishes late
 * can be matched or ignored. The mapping is the state that both threads change, under the mutex;
 * the connections belong to the worker thread until it is joined.
 */
#include "platform/foundation/HostMappingProxy.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/HostMapping.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProxyConnection.h"
#include "platform/foundation/ProxyResolver.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Fnd {

// The listening socket and the thread that serves every connection with poll().
struct HostMappingProxy::Worker {
    ~Worker()
    {
        // The thread must have ended before anything below is closed, because run() polls these
        // descriptors and uses the connections without a lock. The write to the eventfd ends a
        // poll() that has no time limit. After a failed start there is no thread to join.
        if (m_thread.joinable()) {
            m_stopping = true;
            std::uint64_t one = 1;
            [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
            m_thread.join();
        }
        m_connections.clear();
        if (m_listenFd >= 0)
            ::close(m_listenFd);
        if (m_wakeFd >= 0)
            ::close(m_wakeFd);
    }

    // Binds 127.0.0.1 on an ephemeral port and starts the thread; false with `failure` set.
    bool start(std::string& failure)
    {
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_wakeFd < 0 || m_listenFd < 0 || m_resolver.fd() < 0) {
            failure = std::strerror(errno);
            return false;
        }
        // The port stays 0, so the kernel picks a free one, and getsockname() reads back which.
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
        // Started last, when the descriptors and the port are set; the failure returns above leave
        // no thread behind.
        m_thread = std::thread([this] { run(); });
        return true;
    }

    // The worker thread reads the mapping in advance(), hence the lock. Connections that already
    // have their addresses keep them.
    void setMapping(const std::vector<std::string>& entries)
    {
        std::lock_guard lock(m_mutex);
        m_mapping = HostMapping(entries);
    }

    // The poll set is rebuilt on each pass: wake-up, resolver and listener at 0, 1 and 2, then the
    // connections.
    void run()
    {
        std::vector<pollfd> fds;
        // For each connection polled: its id, and whether the entry is its upstream side.
        std::vector<std::pair<std::uint64_t, bool>> owners;
        while (!m_stopping) {
            fds.clear();
            owners.clear();
            fds.push_back({ m_wakeFd, POLLIN, 0 });
            fds.push_back({ m_resolver.fd(), POLLIN, 0 });
            fds.push_back({ m_listenFd, POLLIN, 0 });
            for (auto& [id, connection] : m_connections) {
                // A side that wants no events is left out altogether, since poll() reports
                // hang-ups and errors even for an empty event mask and the loop would spin on
                // them.
                if (auto events = connection->clientEvents()) {
                    fds.push_back({ connection->clientFd(), events, 0 });
                    owners.emplace_back(id, false);
                }
                if (auto events = connection->upstreamEvents()) {
                    fds.push_back({ connection->upstreamFd(), events, 0 });
                    owners.emplace_back(id, true);
                }
            }
            // An interrupted poll goes on with no events set, so the pass does nothing and the
            // loop polls again.
            if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
                break;
            if (m_stopping)
                break;
            if (fds[1].revents)
                resolved();
            // owners[i] describes fds[i + 3], past the three fixed entries: a single connection
            // polled on both sides has its client at fds[3] and its upstream at fds[4].
            for (std::size_t i = 0; i < owners.size(); ++i) {
                auto revents = fds[i + 3].revents;
                auto found = m_connections.find(owners[i].first);
                if (!revents || found == m_connections.end())
                    continue;
                if (owners[i].second)
                    found->second->onUpstream(revents);
                else
                    found->second->onClient(revents);
                advance(found->first, *found->second);
            }
            // Connections that ended make room before new ones are taken.
            std::erase_if(m_connections, [](const auto& entry) { return entry.second->stage() == ProxyConnection::Stage::Done; });
            if (fds[2].revents)
                accept();
        }
    }

    // Takes one connection per pass. Others still waiting keep the listener readable, so the next
    // poll() returns at once.
    void accept()
    {
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto connection = std::make_unique<ProxyConnection>(fd, maxHeadBytes);
        // A refused connection still enters the map, so that run() serves it until it is Done; the
        // map can therefore grow past maxConnections for a while.
        if (static_cast<int>(m_connections.size()) >= maxConnections) {
            logWarning("web proxy: refused a connection past " + std::to_string(maxConnections));
            connection->refuse(503);
        }
        m_connections.emplace(m_nextId++, std::move(connection));
    }

    // A connection that has just read its head learns where to go.
    void advance(std::uint64_t id, ProxyConnection& connection)
    {
        // This runs after each event of a connection, and the stage stays Resolving while a
        // look-up is under way; the id in m_resolving prevents a second one.
        if (connection.stage() != ProxyConnection::Stage::Resolving || m_resolving.contains(id))
            return;
        const auto& request = connection.request();
        std::vector<std::string> mapped;
        {
            // The addresses are copied out, so the lock is not held while connecting.
            std::lock_guard lock(m_mutex);
            mapped = m_mapping.addresses(request.host, request.port);
        }
        // A mapped host never falls back to DNS, even if none of its addresses turns out to be
        // numeric.
        if (!mapped.empty()) {
            std::vector<ProxyResolver::Address> addresses;
            for (const auto& address : mapped) {
                auto numeric = ProxyResolver::numeric(address, request.port);
                addresses.insert(addresses.end(), numeric.begin(), numeric.end());
            }
            connection.connectTo(std::move(addresses));
            return;
        }
        // An address literal needs no look-up.
        if (auto numeric = ProxyResolver::numeric(request.host, request.port); !numeric.empty()) {
            connection.connectTo(std::move(numeric));
            return;
        }
        // When the look-up cannot even start, the connection is given an empty address list
        // instead of waiting for an answer that would not come.
        if (m_resolver.start(id, request.host, request.port))
            m_resolving.insert(id);
        else
            connection.connectTo({});
    }

    // The connection may have ended during the look-up. Ids count up and are not reused, so a late
    // answer cannot reach a different connection.
    void resolved()
    {
        for (auto& result : m_resolver.take()) {
            m_resolving.erase(result.id);
            auto found = m_connections.find(result.id);
            if (found != m_connections.end())
                found->second->connectTo(std::move(result.addresses));
        }
    }

    std::uint16_t m_port { 0 };
    int m_listenFd { -1 };
    int m_wakeFd { -1 };
    // Set by the destroying thread and read by the worker thread, hence atomic.
    std::atomic<bool> m_stopping { false };
    // Guards m_mapping only.
    std::mutex m_mutex;
    HostMapping m_mapping;
    ProxyResolver m_resolver;
    std::uint64_t m_nextId { 1 };
    std::map<std::uint64_t, std::unique_ptr<ProxyConnection>> m_connections;
    std::set<std::uint64_t> m_resolving;
    std::thread m_thread;
};

HostMappingProxy::HostMappingProxy(Environment& environment)
    : m_client(environment.get<HttpClient>())
{
}

HostMappingProxy::~HostMappingProxy() = default;

HostMappingProxy& HostMappingProxy::shared() { return Environment::current().get<HostMappingProxy>(); }

// A failed start is remembered: later calls return 0 without trying, or logging, again.
std::uint16_t HostMappingProxy::port()
{
    if (!m_worker && !m_failed) {
        auto worker = std::make_shared<Worker>();
        std::string failure;
        if (worker->start(failure)) {
            m_worker = std::move(worker);
        } else {
            m_failed = true;
            logError("web proxy: cannot listen on 127.0.0.1: " + failure);
        }
    }
    if (!m_worker)
        return 0;
    // Done on each call, and before the port is returned, so a caller that learns the port here
    // connects under the current overrides.
    m_worker->setMapping(m_client.resolveOverrides());
    return m_worker->m_port;
}

// Goes through port(), so asking for the URL also starts the proxy and refreshes its overrides.
std::string HostMappingProxy::url()
{
    auto number = port();
    return number ? "http://127.0.0.1:" + std::to_string(number) : std::string();
}

}
