// zentho-sandbox: the local platform server for the demo. Prints its ports and runs until
// SIGINT or SIGTERM, then names the actions it did not know and those only a stand-in answered.
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Json.h"
#include "sandbox/Clock.h"
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <malloc.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

// Runs the sandbox server as a command-line process. main turns the arguments into server options,
// prepares process limits and signals, then builds and starts the server and prints where it
// listens. It then sleeps until a stop signal, stops the server and prints the actions collected
// while it ran. Wrong arguments end in the usage text and status 2, a failed construction or start
// in status 1, and a stop by signal in status 0.
static int sandboxUsage()
{
    std::fprintf(stderr,
        "usage: zentho-sandbox [--address A] [--port N] [--http-port N] [--folder SANDBOX_DIR] [--database FILE]\n"
        "                      [--idle-timeout MS] [--header-timeout MS] [--body-timeout MS] [--start-time SECONDS]\n"
        "                      [--client-settings FILE]\n"
        "  --port       the HTTPS and WSS port (default: any free port)\n"
        "  --http-port  the plain HTTP port (default: any free port)\n"
        "  --database   the database to use and keep, made from the catalogue when missing\n"
        "               (default: a fresh copy of the catalogue on each start)\n"
        "  --idle-timeout, --header-timeout, --body-timeout\n"
        "               a connection's deadlines in milliseconds (default: 60000, 10000, 30000)\n"
        "  --start-time the sandbox's clock at start, in seconds since 1970; it then moves with the\n"
        "               real clock (default: the real clock)\n"
        "  --client-settings  writes the client's settings for this instance into FILE (owner only)\n");
    return 2;
}

// One line naming each action once, in order of first arrival.
static void printActions(const char* what, const std::vector<std::string>& actions)
{
    std::vector<std::string> names;
    // The linear search keeps the first arrival's place: "a", "b", "a" prints as "a b".
    for (auto& action : actions) {
        if (std::find(names.begin(), names.end(), action) == names.end())
            names.push_back(action);
    }
    std::printf("zentho-sandbox: %s:", what);
    for (auto& name : names)
        std::printf(" %s", name.c_str());
    std::printf(names.empty() ? " none\n" : "\n");
}

int main(int argc, char** argv)
{
    Sandbox::Server::Options options;
    std::optional<long long> startTime;
    std::string clientSettingsFile;
    // Each pass takes an option and its value, the inner ++i stepping over the value. With "--port
    // 8443" the name is read at i = 1 and the number at i = 2.
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Tested before the check for a value, so that it also works as the last argument.
        if (argument == "--help" || argument == "-h")
            return sandboxUsage();
        if (i + 1 >= argc)
            return sandboxUsage();
        std::string value = argv[++i];
        if (argument == "--port" || argument == "--http-port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so `*end` rejects "80x". The
            // range check makes the cast to 16 bits below lossless.
            if (*end || port < 0 || port > 65535)
                return sandboxUsage();
            (argument == "--port" ? options.tlsPort : options.httpPort) = static_cast<std::uint16_t>(port);
        } else if (argument == "--idle-timeout" || argument == "--header-timeout" || argument == "--body-timeout") {
            char* end = nullptr;
            long milliseconds = std::strtol(value.c_str(), &end, 10);
            // Zero is refused along with negative numbers, so a deadline set here is at least one
            // millisecond.
            if (*end || value.empty() || milliseconds <= 0)
                return sandboxUsage();
            // A reference to the chosen option, so the one assignment below serves all three
            // names.
            auto& deadline = argument == "--idle-timeout" ? options.idleTimeout
                : argument == "--header-timeout"          ? options.headerTimeout
                                                          : options.bodyTimeout;
            deadline = std::chrono::milliseconds(milliseconds);
        } else if (argument == "--start-time") {
            char* end = nullptr;
            long long seconds = std::strtoll(value.c_str(), &end, 10);
            if (*end || value.empty() || seconds <= 0)
                return sandboxUsage();
            // Stays empty without the option, and the server's clock is then left as it was made.
            startTime = seconds;
        } else if (argument == "--address") {
            options.address = value;
        } else if (argument == "--folder") {
            options.folder = value;
        } else if (argument == "--database") {
            options.databaseFile = value;
        } else if (argument == "--client-settings") {
            clientSettingsFile = value;
        } else {
            return sandboxUsage();
        }
    }

    // Every descriptor the system allows this process: a crowd of idle connections then meets the
    // server's own bound (Options::waitingConnectionLimit) before it meets this one.
    if (rlimit descriptors {}; ::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
        // A process may raise its soft limit up to the hard one without privileges. If the call
        // fails, the old limit stays and the start goes on.
        descriptors.rlim_cur = descriptors.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &descriptors);
    }

    // Request bodies of many megabytes come and go: such blocks are mapped on their own and given
    // back when freed, rather than left in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);

    // Block the stop signals in every thread, then wait for them here.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // This has to come before the server is made, because a thread inherits the signal mask of the
    // one that creates it. A thread with these signals unblocked could take one, and its default
    // action would end the process without the orderly stop below.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // A word that two groups of actions declare stops the sandbox here (HandlerTable).
    std::unique_ptr<Sandbox::Server> made;
    try {
        made = std::make_unique<Sandbox::Server>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zentho-sandbox: %s\n", error.what());
        return 1;
    }
    Sandbox::Server& server = *made;
    if (startTime) {
        // The sandbox's time is the given start plus the whole seconds elapsed since this point: a
        // start of 1000 reads 1002 after 2.7 seconds. The steady clock keeps it from jumping when
        // the system's time is changed. It is installed before start, so the server runs on it
        // from the beginning.
        auto started = std::chrono::steady_clock::now();
        server.clock().follow([start = *startTime, started] {
            return static_cast<std::int64_t>(
                start + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count());
        });
    }
    try {
        // The ports printed below come from this result rather than from the options, since a port
        // left to the system is known only after the start.
        auto ports = server.start(options);
        // Written before the ports are printed, so a script that waits for that line finds the
        // file already there. A failed write throws and ends the process with status 1, although
        // the server has started.
        if (!clientSettingsFile.empty() && !Fnd::AtomicFile::write(clientSettingsFile, server.clientSettings().dumpPretty()))
            throw std::runtime_error("cannot write the client's settings to " + clientSettingsFile);
        std::printf("zentho-sandbox: https port %u, http port %u on %s\n", ports.tls, ports.http, options.address.c_str());
        std::printf("zentho-sandbox: CA %s\n", server.caFile().c_str());
        std::printf("zentho-sandbox: hosts");
        for (auto& host : Sandbox::Hosts::all())
            std::printf(" %s", host.c_str());
        std::printf("\n");
        // Into a pipe or a file stdout is fully buffered. Without the flush, a process reading
        // these lines might not see them until the sandbox ends.
        std::fflush(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zentho-sandbox: %s\n", error.what());
        return 1;
    }
    int received = 0;
    // A signal that arrived during the start has stayed pending since it was blocked, and is taken
    // here at once rather than lost.
    sigwait(&signals, &received);
    // Stopped before the two lists are read, so that they cover the whole run.
    server.stop();
    printActions("unimplemented actions asked", server.unimplemented());
    printActions("stand-in actions answered", server.standIns());
    std::printf("zentho-sandbox: stopped (%s)\n", strsignal(received));
    return 0;
}
