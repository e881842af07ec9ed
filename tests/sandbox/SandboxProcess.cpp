/*
 * Runs the sandbox binary as a child process and talks to it from the test side. The constructor
 * spawns the child and blocks until it has printed its two ports or closed its output; the probe
 * and the post then open a new plain-HTTP connection for each call. m_pid holds the child until it
 * is reaped and is -1 otherwise, which stop, kill and the destructor check before they signal
 * anything.
 */
#include "tests/sandbox/SandboxProcess.h"

#include "sandbox/Hosts.h"
#include "tests/sandbox/RawConnection.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace SandboxTesting {

using Sandbox::Hosts;

SandboxProcess::SandboxProcess(const std::vector<std::string>& extra)
{
    int out[2];
    // A failed start does not throw: both ports stay 0, and the tests check for that before they
    // go on.
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string folder = (TestSupport::sourceDir() / "sandbox").string();
    std::vector<std::string> arguments { ZENTHO_SANDBOX_BINARY, "--address", "127.0.0.1", "--folder", folder };
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    // argv borrows the strings of `arguments`, so that vector must not change before the spawn;
    // the null pointer ends the list.
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, ZENTHO_SANDBOX_BINARY, &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // "zentho-sandbox: https port N, http port M on ADDRESS"
    std::string line;
    char byte = 0;
    // A child that ends without naming its ports gives end of file and ends the loop. That works
    // only because the parent's own write end is closed above.
    while (m_pid > 0 && ::read(out[0], &byte, 1) == 1) {
        if (byte != '\n') {
            line += byte;
            continue;
        }
        unsigned tls = 0;
        unsigned http = 0;
        if (std::sscanf(line.c_str(), "zentho-sandbox: https port %u, http port %u", &tls, &http) == 2) {
            m_tlsPort = static_cast<std::uint16_t>(tls);
            m_httpPort = static_cast<std::uint16_t>(http);
            break;
        }
        line.clear();
    }
    // Kept open until the destructor: a child writing to a pipe without a reader would get
    // SIGPIPE.
    m_output = out[0];
}

SandboxProcess::~SandboxProcess()
{
    if (m_pid > 0)
        stop(TestSupport::realWaitDuration());
    if (m_output >= 0)
        ::close(m_output);
}

long SandboxProcess::residentKb() const
{
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string key;
    long value = 0;
    // The first word of each line is the key and the rest is skipped, so "VmRSS: 5120 kB" returns
    // 5120. A missing file or line gives -1.
    while (status >> key) {
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

bool SandboxProcess::answersProbe(std::chrono::milliseconds patience) const
{
    RawConnection connection(m_httpPort);
    connection.send("GET /ok.txt HTTP/1.1\r\nHost: " + std::string(Hosts::api) + "\r\nConnection: close\r\n\r\n");
    return statusOfAnswer(connection.readUntilClosed(patience)) == 200;
}

std::string SandboxProcess::post(const std::string& form, std::chrono::milliseconds patience) const
{
    RawConnection connection(m_httpPort);
    connection.send("POST " + std::string(Hosts::apiPath) + "?api_version=40 HTTP/1.1\r\nHost: " + std::string(Hosts::api)
        + "\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded; charset=utf-8\r\nContent-Length: "
        + std::to_string(form.size()) + "\r\n\r\n" + form);
    std::string answer = connection.readUntilClosed(patience);
    auto headEnd = answer.find("\r\n\r\n");
    // The condition covers both tests, as && binds tighter than ?:. The 4 skips the blank line
    // that ends the head.
    return statusOfAnswer(answer) == 200 && headEnd != std::string::npos ? answer.substr(headEnd + 4) : std::string();
}

void SandboxProcess::kill(int signal)
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, signal);
    // This wait has no time limit, so `signal` has to be one that ends the process.
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

bool SandboxProcess::stop(std::chrono::milliseconds patience)
{
    if (m_pid <= 0)
        return false;
    ::kill(m_pid, SIGTERM);
    // Waits on the process's descriptor, so that a process that ignores the signal is noticed.
    int exited = 0;
    // The child is not reaped yet, so its pid cannot have passed to another process.
    int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
    if (descriptor >= 0) {
        pollfd entry { descriptor, POLLIN, 0 };
        exited = ::poll(&entry, 1, static_cast<int>(patience.count()));
        ::close(descriptor);
    }
    // poll gives 0 on a timeout and -1 on an error, and `exited` stays 0 when no descriptor was
    // opened. Each of these leads to SIGKILL and a false result.
    if (exited <= 0)
        ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return exited > 0;
}

}
