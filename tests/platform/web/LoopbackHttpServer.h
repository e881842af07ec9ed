#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace WebKitPageEngineTests {

// A plain HTTP server on 127.0.0.1 (port 0) answering every request with the page the test
// gives for its path; it records each request's path and Referer. A thread per connection
// (the engine may open one it does not use at once), closed after its reply.
class LoopbackHttpServer {
public:
    struct Seen {
        std::string path;
        std::string referer;
    };

    explicit LoopbackHttpServer(std::function<std::string(const std::string& path)> page);
    ~LoopbackHttpServer();

    // "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;
    int port() const { return m_port; }
    std::vector<Seen> seen() const;

private:
    void serve();
    void answer(int connection);

    std::function<std::string(const std::string&)> m_page;
    int m_listener { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::thread m_thread;
    std::vector<std::thread> m_connections;
};

}
