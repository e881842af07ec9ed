// The web engine's proxy (Web::HostMappingProxy): what one of the engine's CONNECTs costs, from
// its connect() to the proxy's "200", with the proxy's owner check (the kernel asked about the one
// socket) beside the same proxy without the check, in turns; while another user holds idle
// loopback connections (rows of the kernel's TCP tables), and during a flood of connections that
// their client resets at once, from another user or from the engine's own. Sockets of another
// user take root (the child changes user).

#include "bench/BenchDataDir.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/web/HostMappingProxy.h"
#include "platform/web/SocketOwnerCheck.h"
#include "platform/web/SocketOwnerQuery.h"
#include "tests/support/ChildSockets.h"
#include "tests/support/KernelRefusingOwnerCheck.h"
#include "tests/support/LoopbackSockets.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using TestSupport::ChildSockets;

// The anchor: nobody is asked who holds a connection.
class NoOwnerCheck : public Web::SocketOwnerCheck {
public:
    std::unique_ptr<Web::SocketOwnerQuery> queryFor(int) const override { return nullptr; }
};

constexpr int floodProcesses = 4;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rows of the kernel's TCP tables, both families.
long tableRows()
{
    long rows = 0;
    for (const char* path : { "/proc/net/tcp", "/proc/net/tcp6" }) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line))
            ++rows;
    }
    return rows;
}

// A client environment with a peer of its own on loopback, mapped as "peer.bench", and proxies
// for it with each owner check.
struct ProxyBench {
    ProxyBench()
        : dataDir("proxy")
        , environment({ .dataDir = dataDir.path,
            .resourceDir = ZENTHO_SOURCE_DIR "/resources",
            .clock = Fnd::Environment::ClockKind::Virtual })
    {
        std::uint16_t port = 0;
        peer = TestSupport::listenOnLoopback(port, 1024, SOCK_NONBLOCK);
        auto authority = "peer.bench:" + std::to_string(port);
        environment.get<Fnd::HttpClient>().addResolveOverride(authority + ":127.0.0.1");
        head = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    }
    ~ProxyBench()
    {
        proxies.clear();
        ::close(peer);
    }

    // A proxy with `check`, and the CONNECT head with its credentials.
    std::pair<Web::HostMappingProxy*, std::string> proxy(std::unique_ptr<const Web::SocketOwnerCheck> check)
    {
        auto& made = proxies.emplace_back(std::make_unique<Web::HostMappingProxy>(environment, std::move(check)));
        auto url = made->url();
        auto start = url.find("://") + 3;
        auto credentials = Fnd::Base64::encode(url.substr(start, url.find('@') - start));
        return { made.get(), head + "Proxy-Authorization: Basic " + credentials + "\r\n\r\n" };
    }

    // The seconds one CONNECT through `proxy` takes to be answered "200"; negative when it is
    // not (reads give up after 10 s).
    double connect(Web::HostMappingProxy& proxy, const std::string& request)
    {
        auto start = std::chrono::steady_clock::now();
        int fd = TestSupport::connectToLoopback(proxy.port());
        timeval timeout { 10, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::string answer;
        if (fd >= 0
            && ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
            char byte = 0;
            while (!answer.ends_with("\r\n\r\n") && ::recv(fd, &byte, 1, 0) == 1)
                answer += byte;
        }
        std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        ::close(fd);
        // The tunnels' server ends.
        int each = -1;
        while ((each = ::accept4(peer, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
            ::close(each);
        return answer.starts_with("HTTP/1.1 200 ") ? taken.count() : -1;
    }

    BenchDataDir dataDir;
    Fnd::Environment environment;
    int peer { -1 };
    std::string head;
    std::vector<std::unique_ptr<Web::HostMappingProxy>> proxies;
};

// Arg: idle connections another user holds (two rows of the tables each). Counters (medians):
// `check_ms` with the check, `none_ms` the same proxy without it (the anchor), `extra_ms` their
// difference, `tables_ms` with the kernel refusing so that its tables are read (the fallback,
// ten CONNECTs), `rows` of the tables.
void connectBesideNoCheck(benchmark::State& state)
{
    auto idleConnections = static_cast<int>(state.range(0));
    std::optional<ChildSockets> idle;
    if (idleConnections) {
        idle.emplace(ChildSockets::User::Nobody, 2 * idleConnections);
        if (!idle->started() || idle->holdIdle(idleConnections) != idleConnections) {
            state.SkipWithError("cannot hold the idle connections as another user (run as root)");
            return;
        }
    }
    ProxyBench bench;
    auto [checked, checkedHead] = bench.proxy(std::make_unique<Web::SocketOwnerCheck>());
    auto [unchecked, uncheckedHead] = bench.proxy(std::make_unique<NoOwnerCheck>());
    auto [tables, tablesHead] = bench.proxy(std::make_unique<TestSupport::KernelRefusingOwnerCheck>());
    std::vector<double> check, none, fallback;
    for (int i = 0; i < 10; ++i)
        fallback.push_back(bench.connect(*tables, tablesHead));
    for (auto _ : state) {
        none.push_back(bench.connect(*unchecked, uncheckedHead));
        check.push_back(bench.connect(*checked, checkedHead));
        if (check.back() < 0 || none.back() < 0) {
            state.SkipWithError("a CONNECT failed");
            return;
        }
        state.SetIterationTime(check.back());
    }
    state.counters["check_ms"] = median(check) * 1e3;
    state.counters["none_ms"] = median(none) * 1e3;
    state.counters["extra_ms"] = (median(check) - median(none)) * 1e3;
    state.counters["tables_ms"] = median(fallback) * 1e3;
    state.counters["rows"] = static_cast<double>(tableRows());
}
BENCHMARK(connectBesideNoCheck)->Arg(0)->Arg(25000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arg: 0, the flood comes from another user; 1, from the engine's own. The engine's CONNECTs
// with the check, first 200 without the flood, then 200 during it (the timed ones). Counters:
// `quiet_ms` and `flood_ms` (medians), `ratio` of them, `slowest_ms`, `failures` during the flood,
// `flood_per_s` (the flood's connections a second, four processes).
void connectDuringAFlood(benchmark::State& state)
{
    bool sameUser = state.range(0) == 1;
    ChildSockets flood(sameUser ? ChildSockets::User::Same : ChildSockets::User::Nobody);
    if (!flood.started()) {
        state.SkipWithError("cannot flood as another user (run as root)");
        return;
    }
    ProxyBench bench;
    auto [proxy, head] = bench.proxy(std::make_unique<Web::SocketOwnerCheck>());
    std::vector<double> quiet, flooded;
    for (int i = 0; i < 200; ++i)
        quiet.push_back(bench.connect(*proxy, head));
    flood.startFlood(proxy->port(), floodProcesses);
    // In full swing before the engine comes.
    while (flood.flooded() < 2000)
        std::this_thread::yield();
    auto floodedBefore = flood.flooded();
    auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (auto _ : state) {
        auto taken = bench.connect(*proxy, head);
        if (taken < 0) {
            ++failures;
            taken = 10;
        }
        flooded.push_back(taken);
        state.SetIterationTime(taken);
    }
    std::chrono::duration<double> floodSeconds = std::chrono::steady_clock::now() - start;
    auto floodConnections = flood.stopFlood() - floodedBefore;
    state.counters["quiet_ms"] = median(quiet) * 1e3;
    state.counters["flood_ms"] = median(flooded) * 1e3;
    state.counters["ratio"] = median(flooded) / median(quiet);
    state.counters["slowest_ms"] = *std::max_element(flooded.begin(), flooded.end()) * 1e3;
    state.counters["failures"] = failures;
    state.counters["flood_per_s"] = static_cast<double>(floodConnections) / floodSeconds.count();
}
BENCHMARK(connectDuringAFlood)->Arg(0)->Arg(1)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}
