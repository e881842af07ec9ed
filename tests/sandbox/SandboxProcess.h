#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace SandboxTesting {

// zentho-sandbox as a child process on loopback ports of its choice, serving the sandbox folder
// of the source tree; `arguments` are added to its command line.
class SandboxProcess {
public:
    explicit SandboxProcess(const std::vector<std::string>& arguments = {});
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    std::uint16_t tlsPort() const { return m_tlsPort; }
    std::uint16_t httpPort() const { return m_httpPort; }
    pid_t pid() const { return m_pid; }
    // Resident memory in kB, from /proc.
    long residentKb() const;
    // Whether the probe is answered 200 on a new connection within `patience`.
    bool answersProbe(std::chrono::milliseconds patience) const;
    // The body of the answer to a plain-HTTP API post of `form`, "" when none came within `patience`.
    std::string post(const std::string& form, std::chrono::milliseconds patience) const;
    // Sends SIGTERM; whether the process ended within `patience` (it is killed otherwise).
    bool stop(std::chrono::milliseconds patience);
    // Sends `signal` and waits for it to end.
    void kill(int signal);

private:
    pid_t m_pid { -1 };
    int m_output { -1 };
    std::uint16_t m_tlsPort { 0 };
    std::uint16_t m_httpPort { 0 };
};

}
