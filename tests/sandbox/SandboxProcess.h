#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace SandboxTesting {

// zentho-sandbox as a child process on loopback ports of its choice, with the source tree's
// sandbox folder and any further arguments.
class SandboxProcess {
public:
    explicit SandboxProcess(const std::vector<std::string>& arguments = {});
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    std::uint16_t tlsPort() const { return m_tlsPort; }
    std::uint16_t httpPort() const { return m_httpPort; }
    // Resident memory in kB, from /proc.
    long residentKb() const;
    // Whether the probe is answered 200 on a new connection within `patience`.
    bool answersProbe(std::chrono::milliseconds patience) const;
    // Stops it with `signal` and waits for it to end.
    void stop(int signal);

private:
    pid_t m_pid { -1 };
    int m_output { -1 };
    std::uint16_t m_tlsPort { 0 };
    std::uint16_t m_httpPort { 0 };
};

}
