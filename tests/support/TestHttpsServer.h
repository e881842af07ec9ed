#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

// A small HTTPS server on 127.0.0.1 (port 0) for the tests of the HTTP stack, with the
// test-only certificates of tests/support/testdata/tls (scripts/gen-test-certs): the server
// certificate is for "*.zentho.test", so clients reach it through a resolver override
// ("api.zentho.test:<port>:127.0.0.1", see resolveEntry). One thread per connection; the
// handler runs on those threads. Keep-alive connections are served until the client closes.
class TestHttpsServer {
public:
    enum class Certificate {
        Trusted, // signed by the test CA (caFile())
        Untrusted, // signed by another CA that the tests do not trust
    };

    struct Request {
        std::string method;
        std::string target; // path and query as sent
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        std::string path() const { return target.substr(0, target.find('?')); }
        // Case-insensitive; empty when absent.
        std::string header(std::string_view name) const;
        bool hasHeader(std::string_view name) const;
        // The fields of an application/x-www-form-urlencoded body, decoded.
        std::vector<std::pair<std::string, std::string>> formFields() const;
    };

    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string data;
    };

    struct Reply {
        int status { 200 };
        std::string contentType { "text/html; charset=utf-8" };
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        // Sends only this many bytes of the body, then keeps the connection open and silent
        // until the server stops: a stalled download.
        std::optional<std::size_t> stallAfter;
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit TestHttpsServer(Certificate certificate = Certificate::Trusted);
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    int port() const { return m_port; }
    // "https://<host>:<port><path>"
    std::string url(std::string_view host, std::string_view path) const;
    // "<host>:<port>:127.0.0.1", for HttpClient's resolver override.
    std::string resolveEntry(std::string_view host) const;
    // The test CA that signs the trusted server certificate.
    static std::filesystem::path caFile();

    // Default: 200, "text/html; charset=utf-8", body "ok".
    void setHandler(Handler handler);
    // Holds every reply (new and waiting) until release(); held replies are released when
    // the server stops.
    void hold();
    void release();
    // Requests that reached the handler, in order; waits for none.
    std::vector<Request> requests() const;
    // Number of requests received so far, including held ones.
    int requestCount() const;
    // Blocks (real time, up to realWait()) until at least `count` requests were received.
    bool waitForRequests(int count) const;
    // Connections accepted so far.
    int connectionCount() const;

    // The parts of a multipart/form-data body.
    static std::vector<Part> parseMultipart(const Request& request);

private:
    struct Impl;

    void acceptLoop();
    void serve(int fd);

    std::unique_ptr<Impl> m_impl;
    int m_port { 0 };
    int m_listenFd { -1 };
    int m_wakeFd { -1 };
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Handler m_handler;
    bool m_holding { false };
    bool m_stopping { false };
    int m_received { 0 };
    int m_connections { 0 };
    std::vector<Request> m_requests;
    std::vector<int> m_openFds;
    std::vector<std::thread> m_threads;
    std::thread m_acceptThread;
};

}
