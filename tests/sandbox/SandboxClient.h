#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace SandboxTesting {

// Where a test request goes: the port, the host name sent in SNI and Host, TLS or plain.
struct Endpoint {
    std::uint16_t port { 0 };
    std::string host;
    bool tls { true };
};

struct HttpResult {
    bool failed { false }; // no answer: connection refused, closed or TLS failure
    std::string error;
    int status { 0 };
    std::string contentType {};
    std::string body {};
};

// A small HTTP(S) client of the tests: trusts only the test CA, checks the host name.
HttpResult httpPost(const Endpoint&, const std::string& target, const std::string& contentType,
    const std::string& body, const std::filesystem::path& caFile);

// A WebSocket client of the tests, over TLS with the same checks.
class SocketClient {
public:
    SocketClient();
    ~SocketClient();
    // Connects and upgrades; false on failure.
    bool connect(const Endpoint&, const std::string& path, const std::filesystem::path& caFile);
    void send(const std::string& text);
    // The next text, or nothing after the timeout.
    std::optional<std::string> read(std::chrono::milliseconds timeout);
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
