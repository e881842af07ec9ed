// The sandbox executable under what another user of the machine may send it: one request inside
// the API's bounds, a thousand page forms, a crowd of idle connections. Each is measured from
// outside the process: its answer's time, the process's peak memory, and the longest wait of
// another caller meanwhile.
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"
#include "sandbox/actions/PaymentNotices.h"
#include "tests/sandbox/ProtocolWriter.h"
#include "tests/sandbox/SandboxProcess.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Sandbox::Hosts;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// zentho-sandbox as a child process, with what the benchmark reads of it from /proc.
class FloodSandbox {
public:
    std::uint16_t httpPort() const { return m_process.httpPort(); }
    // A line of /proc/PID/status, in MB: "VmRSS", "VmHWM".
    double statusMb(const std::string& name) const
    {
        std::ifstream status(proc("status"));
        std::string key;
        long kilobytes = 0;
        while (status >> key) {
            if (key == name + ":" && status >> kilobytes)
                return static_cast<double>(kilobytes) / 1024;
            status.ignore(1 << 16, '\n');
        }
        return -1;
    }
    // The CPU time the process has taken, user and system, in ms.
    double cpuMs() const
    {
        std::ifstream stat(proc("stat"));
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            if (number >= 14)
                ticks += std::stod(field);
        }
        return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // The peak resident memory starts again from the present.
    void resetPeak() const { std::ofstream(proc("clear_refs")) << "5"; }

private:
    std::string proc(const char* file) const { return "/proc/" + std::to_string(m_process.pid()) + "/" + file; }

    SandboxTesting::SandboxProcess m_process;
};

int connectTo(std::uint16_t port)
{
    int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (descriptor >= 0 && ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool sendAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        auto sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// What arrives until the peer closes or `timeout` passes.
std::string readUntilClosed(int descriptor, std::chrono::milliseconds timeout)
{
    std::string received;
    auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        pollfd watched { descriptor, POLLIN, 0 };
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (::poll(&watched, 1, static_cast<int>(std::max<long>(left, 1))) <= 0)
            continue;
        char chunk[16 * 1024];
        auto read = ::recv(descriptor, chunk, sizeof chunk, 0);
        if (read <= 0)
            break;
        received.append(chunk, static_cast<size_t>(read));
    }
    return received;
}

int statusOf(const std::string& answer)
{
    return answer.rfind("HTTP/1.1 ", 0) == 0 && answer.size() >= 12 ? std::atoi(answer.substr(9, 3).c_str()) : 0;
}

// One request on a new connection, sent by another thread while this one waits for the answer;
// its status, 0 when none came within `timeout`.
int exchange(std::uint16_t port, const std::string& request, std::chrono::milliseconds timeout)
{
    int descriptor = connectTo(port);
    if (descriptor < 0)
        return 0;
    std::thread sender([&] { sendAll(descriptor, request); });
    int status = statusOf(readUntilClosed(descriptor, timeout));
    ::shutdown(descriptor, SHUT_RDWR);
    sender.join();
    ::close(descriptor);
    return status;
}

std::string postHead(const std::string& host, const std::string& path, const std::string& contentType, size_t length)
{
    return "POST " + path + " HTTP/1.1\r\nHost: " + host + "\r\nContent-Type: " + contentType
        + "\r\nConnection: close\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

const std::string probe = "GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nConnection: close\r\n\r\n";

// Another caller: the probe on a new connection every 50 ms, each given 10 s.
class OtherCaller {
public:
    explicit OtherCaller(std::uint16_t port)
        : m_thread([this, port] {
            while (!m_stop) {
                auto start = Clock::now();
                bool answered = exchange(port, probe, std::chrono::seconds(10)) == 200;
                longest = std::max(longest.load(), millisecondsSince(start));
                (answered ? this->answered : timeouts)++;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        })
    {
    }
    void stop()
    {
        m_stop = true;
        m_thread.join();
    }

    std::atomic<double> longest { 0 };
    std::atomic<int> answered { 0 };
    std::atomic<int> timeouts { 0 };

private:
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

constexpr size_t apiBound = 32 * 1024 * 1024;

// A request sealed as the client seals it, its query's last value as long as the API's bound
// lets it be.
std::string sealedRequestBody()
{
    Sandbox::Server keys; // not started: reads the test keys of the sandbox folder
    SandboxTesting::ProtocolWriter writer;
    writer.publicKeyBase64 = keys.publicKeyBase64();
    writer.salt = keys.salt();
    const std::string query = SandboxTesting::commonQuery("init") + "&zz_filler=";
    size_t filler = apiBound / 2;
    std::string body = writer.form(query + std::string(filler, 'a'));
    filler = filler * (apiBound - 4096) / body.size();
    return writer.form(query + std::string(filler, 'a'));
}

// One request of the API's whole bound, as the argument says: 0 empty fields ("=&" repeated),
// 1 one field, 2 an upload of one file, 3 as many fields as the sandbox takes (1,000), 4 a sealed
// request whose query is one long field.
std::string inBoundRequest(int kind)
{
    const std::string form = "application/x-www-form-urlencoded";
    std::string body;
    std::string contentType = form;
    if (kind == 0) {
        body.reserve(apiBound);
        while (body.size() + 2 <= apiBound)
            body += "=&";
    } else if (kind == 1) {
        body = "data=" + std::string(apiBound - 5, 'x');
    } else if (kind == 2) {
        const std::string boundary = "FloodBoundary";
        const std::string partHead = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"upload_pic1\"; filename=\"p.jpg\"\r\n\r\n";
        const std::string tail = "\r\n--" + boundary + "--\r\n";
        body = partHead + std::string(apiBound - partHead.size() - tail.size(), 'p') + tail;
        contentType = "multipart/form-data; boundary=" + boundary;
    } else if (kind == 4) {
        body = sealedRequestBody();
    } else {
        const size_t fields = 1000;
        const size_t value = apiBound / fields - 10;
        for (size_t number = 0; number < fields; ++number)
            body += (number ? "&f" : "f") + std::to_string(number) + "=" + std::string(value, 'v');
    }
    return postHead(Hosts::api, Hosts::apiPath, contentType, body.size()) + body;
}

void inBoundRequestBench(benchmark::State& state)
{
    const std::string request = inBoundRequest(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        FloodSandbox sandbox;
        if (!sandbox.httpPort()) {
            state.SkipWithError("the sandbox did not start");
            return;
        }
        sandbox.resetPeak();
        OtherCaller other(sandbox.httpPort());
        double cpuBefore = sandbox.cpuMs();
        auto start = Clock::now();
        int status = exchange(sandbox.httpPort(), request, std::chrono::seconds(120));
        double answerMs = millisecondsSince(start);
        state.counters["sandbox_cpu_ms"] = sandbox.cpuMs() - cpuBefore;
        // A notice past its own bound right after: refused from its header.
        const std::string notice = postHead(Hosts::api, Sandbox::PaymentNotices::path, "application/x-www-form-urlencoded", 8 * 1024 * 1024)
            + std::string(8 * 1024 * 1024, 'n');
        start = Clock::now();
        int noticeStatus = exchange(sandbox.httpPort(), notice, std::chrono::seconds(60));
        double noticeMs = millisecondsSince(start);
        other.stop();
        state.counters["status"] = status;
        state.counters["answer_ms"] = answerMs;
        state.counters["peak_MB"] = sandbox.statusMb("VmHWM");
        state.counters["other_longest_ms"] = other.longest.load();
        state.counters["other_timeouts"] = other.timeouts.load();
        state.counters["notice_status"] = noticeStatus;
        state.counters["notice_ms"] = noticeMs;
    }
}
BENCHMARK(inBoundRequestBench)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A thousand page forms: 0 of 16 KiB of empty fields each (the page form's body bound), 1 of
// 1,000 empty fields each (the field bound). The memory the record holds afterwards.
void formPostsBench(benchmark::State& state)
{
    std::string body;
    const size_t fields = state.range(0) == 0 ? 8 * 1024 : 1000;
    for (size_t number = 0; number < fields; ++number)
        body += number ? "&=" : "=";
    const std::string request = postHead(Hosts::web, "/index.php/Flood/form", "application/x-www-form-urlencoded", body.size()) + body;
    for (auto _ : state) {
        FloodSandbox sandbox;
        if (!sandbox.httpPort()) {
            state.SkipWithError("the sandbox did not start");
            return;
        }
        double before = sandbox.statusMb("VmRSS");
        int lastStatus = 0;
        for (int number = 0; number < 1000; ++number)
            lastStatus = exchange(sandbox.httpPort(), request, std::chrono::seconds(10));
        state.counters["status"] = lastStatus;
        state.counters["rss_before_MB"] = before;
        state.counters["rss_after_MB"] = sandbox.statusMb("VmRSS");
    }
}
BENCHMARK(formPostsBench)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,100 idle connections held by another user, the sandbox started with the usual 1,024
// descriptors: twenty probes on new connections, one after another, each given 10 s.
void idleCrowdBench(benchmark::State& state)
{
    rlimit saved {};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    for (auto _ : state) {
        rlimit usual = saved;
        usual.rlim_cur = std::min<rlim_t>(1024, saved.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &usual);
        FloodSandbox sandbox;
        rlimit raised = saved;
        raised.rlim_cur = saved.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &raised);
        if (!sandbox.httpPort()) {
            state.SkipWithError("the sandbox did not start");
            return;
        }
        std::vector<int> crowd;
        for (int number = 0; number < 1100; ++number) {
            int descriptor = connectTo(sandbox.httpPort());
            if (descriptor >= 0)
                crowd.push_back(descriptor);
        }
        int answered = 0;
        double longest = 0;
        auto start = Clock::now();
        for (int number = 0; number < 20; ++number) {
            auto asked = Clock::now();
            answered += exchange(sandbox.httpPort(), probe, std::chrono::seconds(10)) == 200;
            longest = std::max(longest, millisecondsSince(asked));
        }
        state.counters["all_ms"] = millisecondsSince(start);
        int closed = 0;
        for (int descriptor : crowd) {
            pollfd watched { descriptor, POLLIN, 0 };
            closed += ::poll(&watched, 1, 0) > 0;
            ::close(descriptor);
        }
        state.counters["answered"] = answered;
        state.counters["longest_ms"] = longest;
        state.counters["crowd_closed"] = closed;
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
}
BENCHMARK(idleCrowdBench)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}
