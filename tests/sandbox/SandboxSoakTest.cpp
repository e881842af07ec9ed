// The sandbox as its own process under a crowd of idle, slow and oversized clients: it keeps
// answering at once and gives its memory back.
#include "sandbox/Hosts.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/sandbox/SandboxProcess.h"
#include "tests/support/RealWait.h"

#include <chrono>
#include <future>
#include <map>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Sandbox::Hosts;
using SandboxTesting::RawConnection;
using SandboxTesting::SandboxProcess;
using TestSupport::realWaitDuration;

constexpr int soakIdle = 400;
constexpr int soakSlow = 100;
constexpr int soakOversized = 1000;
constexpr int soakUploads = 10; // refused 30 MB uploads, each under the body limit
constexpr long soakMemorySlackKb = 20 * 1024;
constexpr auto soakSlowPace = 400ms;

// The idle and header deadlines the sandbox is started with: short, so that the idle and slow
// clients are closed soon (the slow ones take the whole deadline), yet long enough for a busy
// machine to answer a batch of oversized ones.
std::chrono::milliseconds soakDeadline() { return realWaitDuration(0.05); }

std::vector<std::string> soakDeadlineArguments(std::chrono::milliseconds body)
{
    auto deadline = std::to_string(soakDeadline().count());
    return { "--idle-timeout", deadline, "--header-timeout", deadline, "--body-timeout", std::to_string(body.count()) };
}

// A byte every soakSlowPace to each client until the server has closed them all; how many it
// closed. The header is long enough never to be complete within the deadline.
int soakSlowHeaders(std::uint16_t port)
{
    const std::string request = "GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nX-Slow: "
        + std::string(static_cast<size_t>(2 * (soakDeadline() / soakSlowPace)) + 64, 's') + "\r\n\r\n";
    std::vector<RawConnection> clients;
    for (int number = 0; number < soakSlow; ++number)
        clients.emplace_back(port);
    int closed = 0;
    for (size_t sent = 0; sent < request.size() && closed < soakSlow; ++sent) {
        for (auto& client : clients) {
            if (!client.closedByPeer())
                client.send(request.substr(sent, 1));
        }
        std::this_thread::sleep_for(soakSlowPace);
        closed = 0;
        for (auto& client : clients)
            closed += client.waitClosed(1ms) ? 1 : 0;
    }
    return closed;
}

// The statuses of oversized requests, `batch` connections at a time, by status.
std::map<int, int> soakOversizedRequests(std::uint16_t port)
{
    const std::string longHeader = "GET / HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nX-Filler: " + std::string(20 * 1024, 'f') + "\r\n\r\n";
    const std::string longBody = "POST " + std::string(Hosts::apiPath) + " HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nContent-Type: "
                                 "application/x-www-form-urlencoded\r\nContent-Length: 67108864\r\n\r\n"
        + std::string(64 * 1024, 'b');
    std::map<int, int> statuses;
    constexpr int batch = 50;
    for (int first = 0; first < soakOversized; first += batch) {
        std::vector<RawConnection> clients;
        for (int number = first; number < first + batch; ++number) {
            clients.emplace_back(port);
            clients.back().send(number % 2 ? longHeader : longBody);
        }
        for (auto& client : clients)
            ++statuses[SandboxTesting::statusOfAnswer(client.readUntilClosed(realWaitDuration()))];
    }
    return statuses;
}

// Multipart uploads of 30 MB that the API refuses (no valid data field): how many were answered.
int soakRefusedUploads(std::uint16_t port)
{
    const std::string boundary = "SoakBoundary";
    std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\nnot data\r\n--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"upload_pic1\"; filename=\"a.jpg\"\r\n\r\n"
        + std::string(30 * 1000 * 1000, 'u') + "\r\n--" + boundary + "--\r\n";
    int answered = 0;
    for (int number = 0; number < soakUploads; ++number) {
        RawConnection client(port);
        client.send("POST " + std::string(Hosts::apiPath) + " HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nConnection: close\r\nContent-Type: "
                    "multipart/form-data; boundary="
            + boundary + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        client.send(body);
        answered += SandboxTesting::statusOfAnswer(client.readUntilClosed(realWaitDuration())) == 200 ? 1 : 0;
    }
    return answered;
}

TEST(SandboxSoak, IdleSlowAndOversizedClientsLeaveItAnsweringWithItsMemoryBack)
{
    rlimit descriptors {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &descriptors), 0);
    const rlim_t needed = soakIdle + soakSlow + 256;
    if (descriptors.rlim_cur < needed) {
        if (descriptors.rlim_max < needed)
            GTEST_SKIP() << "the descriptor limit is below " << needed;
        descriptors.rlim_cur = needed;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &descriptors), 0);
    }
    // Short idle and header deadlines; a body deadline far above what the uploads need (the
    // cut is checked on its own below). The process inherits the descriptor limit.
    SandboxProcess sandbox(soakDeadlineArguments(realWaitDuration(3)));
    ASSERT_NE(sandbox.httpPort(), 0);
    ASSERT_TRUE(sandbox.answersProbe(realWaitDuration()));
    // The memory after a first request.
    const long startKb = sandbox.residentKb();
    ASSERT_GT(startKb, 0);

    std::vector<RawConnection> idle;
    for (int number = 0; number < soakIdle; ++number)
        idle.emplace_back(sandbox.httpPort());
    auto slow = std::async(std::launch::async, [&] { return soakSlowHeaders(sandbox.httpPort()); });
    auto statuses = soakOversizedRequests(sandbox.httpPort());
    EXPECT_EQ(soakRefusedUploads(sandbox.httpPort()), soakUploads);
    EXPECT_EQ(slow.get(), soakSlow);
    EXPECT_EQ(statuses[413], soakOversized / 2);
    EXPECT_EQ(statuses[431], soakOversized / 2);
    int idleClosed = 0;
    for (auto& connection : idle)
        idleClosed += connection.waitClosed(realWaitDuration()) ? 1 : 0;
    EXPECT_EQ(idleClosed, soakIdle);
    idle.clear();

    EXPECT_TRUE(sandbox.answersProbe(realWaitDuration()));
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory in quarantine, so resident memory tells nothing there.
    return;
#endif
    // The server gives its memory back once its last connection has closed, on its own time.
    long endKb = sandbox.residentKb();
    auto giveUp = std::chrono::steady_clock::now() + realWaitDuration();
    while (endKb > startKb + soakMemorySlackKb && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(50ms);
        endKb = sandbox.residentKb();
    }
    EXPECT_LE(endKb, startKb + soakMemorySlackKb) << "started at " << startKb << " kB";
}

// A body that stops half way is cut once the body deadline has passed, and the next client is
// answered.
TEST(SandboxSoak, ABodyThatStopsHalfWayIsCutAtTheBodyDeadline)
{
    constexpr auto bodyDeadline = 300ms;
    SandboxProcess sandbox(soakDeadlineArguments(bodyDeadline));
    ASSERT_NE(sandbox.httpPort(), 0);
    ASSERT_TRUE(sandbox.answersProbe(realWaitDuration()));

    const std::string half(1000 * 1000, 'u');
    RawConnection client(sandbox.httpPort());
    // The server's deadline cannot start before the header is sent.
    auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.send("POST " + std::string(Hosts::apiPath) + " HTTP/1.1\r\nHost: " + std::string(Hosts::api)
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(2 * half.size())
        + "\r\n\r\n" + half));
    EXPECT_TRUE(client.waitClosed(realWaitDuration())) << "the half body was not cut";
    EXPECT_GE(std::chrono::steady_clock::now() - sent, bodyDeadline) << "cut before its deadline";
    EXPECT_TRUE(sandbox.answersProbe(realWaitDuration()));
}

}
