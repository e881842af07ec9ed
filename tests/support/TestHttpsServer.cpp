/*
 * Serves scripted HTTPS replies on loopback and records what clients sent. An accept thread starts
 * a serving thread for a connection, which reads a request, records it, waits while replies are
 * held, then runs the handler and writes its reply. One mutex guards the handler, the flags, the
 * counts and the lists, and one condition variable announces arrivals, release and stop. Shutdown
 * sets the stop flag, wakes the blocked threads and joins them before the descriptors and the TLS
 * context go. The parsing helpers work on recorded requests and need no running server.
 */
#include "tests/support/TestHttpsServer.h"

#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

namespace {

    std::filesystem::path testTlsFolder() { return sourceDir() / "tests/support/testdata/tls"; }

    bool testHeaderNameEquals(std::string_view a, std::string_view b)
    {
        // The sizes are compared first because std::equal reads as many characters from `b` as `a`
        // has. The characters go through unsigned char, since tolower is undefined for negative
        // values.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
            return std::tolower(x) == std::tolower(y);
        });
    }

    // Decodes one name or value: "a%20b+c" gives "a b c". A percent sign without two hex digits
    // after it stays as it is, so "100%" comes out unchanged and stoi never meets text it would
    // throw on.
    std::string testFormDecode(std::string_view text)
    {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
                // Skips the two digits; the loop's own step skips the percent sign.
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // The value of `key="..."` in a header value such as Content-Disposition.
    std::string testQuotedParameter(std::string_view value, std::string_view key)
    {
        std::string needle = std::string(key) + "=\"";
        std::size_t at = 0;
        while ((at = value.find(needle, at)) != std::string_view::npos) {
            // Whole parameter names only ("name" must not match inside "filename").
            if (at == 0 || value[at - 1] == ' ' || value[at - 1] == ';') {
                auto start = at + needle.size();
                auto end = value.find('"', start);
                // Without a closing quote `end` is npos, and the value runs to the end of the
                // text.
                return std::string(value.substr(start, end - start));
            }
            at += needle.size();
        }
        return {};
    }

    const char* testReasonPhrase(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
        }
    }

}

// Keeps the OpenSSL type out of the header, so tests that include it need no OpenSSL headers.
struct TestHttpsServer::Impl {
    SSL_CTX* context { nullptr };
};

std::string TestHttpsServer::Request::header(std::string_view name) const
{
    for (auto& [key, value] : headers) {
        if (testHeaderNameEquals(key, name))
            return value;
    }
    return {};
}

bool TestHttpsServer::Request::hasHeader(std::string_view name) const
{
    return std::any_of(
        headers.begin(), headers.end(), [&](const auto& item) { return testHeaderNameEquals(item.first, name); });
}

// Splits at "&", then at the first "=": "a=1&b" gives ("a", "1") and ("b", ""). Splitting comes
// before decoding, so an encoded "%26" or "%3D" stays inside its value. Order and repeated names
// are kept.
std::vector<std::pair<std::string, std::string>> TestHttpsServer::Request::formFields() const
{
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        auto amp = rest.find('&');
        auto pair = rest.substr(0, amp);
        auto eq = pair.find('=');
        fields.emplace_back(testFormDecode(pair.substr(0, eq)),
            eq == std::string_view::npos ? std::string() : testFormDecode(pair.substr(eq + 1)));
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return fields;
}

// Walks from delimiter to delimiter and copies what lies between. A body without a boundary in its
// Content-Type gives no parts, and a last part with no delimiter after it is dropped.
std::vector<TestHttpsServer::Part> TestHttpsServer::parseMultipart(const Request& request)
{
    std::vector<Part> parts;
    auto type = request.header("Content-Type");
    auto at = type.find("boundary=");
    if (at == std::string::npos)
        return parts;
    // 9 is the length of "boundary=". A quoted boundary is cut at its closing quote; an unquoted
    // one runs to the end of the header value.
    std::string boundary = type.substr(at + 9);
    if (!boundary.empty() && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    std::string delimiter = "--" + boundary;
    std::string_view body = request.body;
    auto position = body.find(delimiter);
    while (position != std::string_view::npos) {
        position += delimiter.size();
        // Two dashes straight after the delimiter mark the end of the whole body.
        if (body.substr(position, 2) == "--")
            break;
        position += 2; // CRLF after the delimiter
        // The line break before a delimiter belongs to the delimiter, so it is searched for as
        // well and kept out of the part's data. Line breaks within the data survive.
        auto next = body.find("\r\n" + delimiter, position);
        if (next == std::string_view::npos)
            break;
        auto part = body.substr(position, next - position);
        auto headerEnd = part.find("\r\n\r\n");
        Part item;
        auto headerBlock = part.substr(0, headerEnd);
        while (!headerBlock.empty()) {
            auto lineEnd = headerBlock.find("\r\n");
            auto line = headerBlock.substr(0, lineEnd);
            auto colon = line.find(':');
            if (colon != std::string_view::npos) {
                auto name = line.substr(0, colon);
                auto value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ')
                    value.remove_prefix(1);
                if (testHeaderNameEquals(name, "Content-Disposition")) {
                    item.name = testQuotedParameter(value, "name");
                    item.fileName = testQuotedParameter(value, "filename");
                } else if (testHeaderNameEquals(name, "Content-Type")) {
                    item.contentType = std::string(value);
                }
            }
            if (lineEnd == std::string_view::npos)
                break;
            headerBlock.remove_prefix(lineEnd + 2);
        }
        if (headerEnd != std::string_view::npos)
            item.data = std::string(part.substr(headerEnd + 4));
        parts.push_back(std::move(item));
        // Steps over that line break only, leaving `position` on the next delimiter, where the
        // loop expects it. With delimiter "--x" and `next` at 20, `position` becomes 22, then 25
        // after the delimiter is skipped.
        position = next + 2;
    }
    return parts;
}

// Returns with the socket already listening, so a client may connect at once, even before the
// accept thread first runs. Throws when the certificate, its key or the port cannot be had.
TestHttpsServer::TestHttpsServer(Certificate certificate)
    : m_impl(std::make_unique<Impl>())
{
    // A client that goes away mid-reply must not kill the test process.
    std::signal(SIGPIPE, SIG_IGN);
    m_impl->context = SSL_CTX_new(TLS_server_method());
    std::string name = certificate == Certificate::Trusted ? "server" : "rogue-server";
    auto chain = (testTlsFolder() / (name + ".pem")).string();
    auto key = (testTlsFolder() / (name + ".key")).string();
    if (SSL_CTX_use_certificate_chain_file(m_impl->context, chain.c_str()) != 1
        || SSL_CTX_use_PrivateKey_file(m_impl->context, key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("TestHttpsServer: cannot load " + chain);

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below tells which one it chose.
    address.sin_port = 0;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listenFd, 64) != 0)
        throw std::runtime_error("TestHttpsServer: cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    // Started last, because the loop uses both descriptors and the TLS context from its first
    // pass.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

// Stops in an order that leaves no thread blocked: flag and socket shutdown first, then the
// notification and the wake-up, then the joins. Shutting the sockets down ends reads that wait for
// a silent client.
TestHttpsServer::~TestHttpsServer()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex that acceptLoop() takes to register a connection. A new connection
        // is therefore either in m_openFds by now and shut down below, or sees the flag and is
        // closed by the loop.
        m_stopping = true;
        m_holding = false;
        for (int fd : m_openFds)
            ::shutdown(fd, SHUT_RDWR);
    }
    m_changed.notify_all();
    std::uint64_t one = 1;
    // Notifying does not reach a thread inside poll, so the event descriptor wakes the accept
    // loop.
    [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
    // Joined before the others: once it has ended nothing adds to m_threads, and the list can be
    // walked without the lock. Holding the lock here would block serving threads that need it to
    // finish.
    m_acceptThread.join();
    for (auto& thread : m_threads)
        thread.join();
    ::close(m_listenFd);
    ::close(m_wakeFd);
    SSL_CTX_free(m_impl->context);
}

std::string TestHttpsServer::url(std::string_view host, std::string_view path) const
{
    return "https://" + std::string(host) + ":" + std::to_string(m_port) + std::string(path);
}

std::string TestHttpsServer::resolveEntry(std::string_view host) const
{
    return std::string(host) + ":" + std::to_string(m_port) + ":127.0.0.1";
}

std::filesystem::path TestHttpsServer::caFile() { return testTlsFolder() / "test-ca.pem"; }

void TestHttpsServer::setHandler(Handler handler)
{
    // Takes effect for held requests too, since serve() reads the handler only after the hold
    // ends.
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

void TestHttpsServer::hold()
{
    std::lock_guard lock(m_mutex);
    m_holding = true;
}

void TestHttpsServer::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    m_changed.notify_all();
}

std::vector<TestHttpsServer::Request> TestHttpsServer::requests() const
{
    // Returns a copy, so the caller can read it while further requests arrive. Held requests are
    // in it already.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int TestHttpsServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

// Counts from the server's start, not from this call: with 2 requests already received,
// waitForRequests(3) waits for one more and waitForRequests(2) returns at once.
bool TestHttpsServer::waitForRequests(int count) const
{
    std::unique_lock lock(m_mutex);
    if (m_changed.wait_for(lock, realWaitDuration(), [&] { return m_received >= count; }))
        return true;
    reportRunOut(std::to_string(count) + " requests at the test server", realWait());
    return false;
}

int TestHttpsServer::connectionCount() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

// Waits on the listening socket and the wake-up descriptor together, without a time limit. An
// interrupted poll or a failed accept just goes round again.
void TestHttpsServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = { { m_listenFd, POLLIN, 0 }, { m_wakeFd, POLLIN, 0 } };
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Looked at before the listening socket, so a stop wins over a connection that arrives at
        // the same moment.
        if (fds[1].revents)
            return;
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // The count, the descriptor and the thread are added under one lock, so the destructor
        // sees a connection either whole or not at all.
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        ++m_connections;
        m_openFds.push_back(fd);
        m_threads.emplace_back([this, fd] { serve(fd); });
    }
}

// Runs on the connection's own thread until the client closes, asks for closing, a read or write
// fails, or the server stops. `buffer` lives across requests because one read may bring the end of
// one request and the start of the next.
void TestHttpsServer::serve(int fd)
{
    SSL* ssl = SSL_new(m_impl->context);
    SSL_set_fd(ssl, fd);
    bool handshaken = SSL_accept(ssl) == 1;
    std::string buffer;
    // Appends what one read brings; false on a closed connection or an error, which ends the
    // serving loop.
    auto readMore = [&] {
        char chunk[16384];
        int n = SSL_read(ssl, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };
    while (handshaken) {
        std::size_t headerEnd;
        bool open = true;
        // Reads until the blank line after the headers. `open` turns false only when a read fails
        // before that line has come.
        while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos && (open = readMore())) { }
        if (!open)
            break;
        Request request;
        std::string_view head(buffer.data(), headerEnd);
        auto lineEnd = head.find("\r\n");
        std::string_view requestLine = head.substr(0, lineEnd);
        auto space1 = requestLine.find(' ');
        auto space2 = requestLine.find(' ', space1 + 1);
        request.method = std::string(requestLine.substr(0, space1));
        request.target = std::string(requestLine.substr(space1 + 1, space2 - space1 - 1));
        std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        while (!rest.empty()) {
            auto end = rest.find("\r\n");
            auto line = rest.substr(0, end);
            auto colon = line.find(':');
            if (colon != std::string_view::npos) {
                auto value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ')
                    value.remove_prefix(1);
                request.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
            }
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 2);
        }
        // A request without Content-Length has an empty body; bytes that follow its headers count
        // as the next request.
        std::size_t length = 0;
        if (auto text = request.header("Content-Length"); !text.empty())
            length = std::strtoull(text.c_str(), nullptr, 10);
        // `head` and the views cut from it point into `buffer` and are dead after this, which is
        // why the request holds copies. The 4 is the blank line's two line breaks.
        buffer.erase(0, headerEnd + 4);
        while (buffer.size() < length && (open = readMore())) { }
        if (!open)
            break;
        request.body = buffer.substr(0, length);
        // Removes this body only, leaving a following request that came in the same read.
        buffer.erase(0, length);

        Handler handler;
        {
            std::unique_lock lock(m_mutex);
            // Counted and recorded before the hold, so waitForRequests() can return while the
            // reply is still held back.
            ++m_received;
            m_requests.push_back(request);
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return !m_holding || m_stopping; });
            // A stop also ends the wait, and then the connection closes without a reply.
            if (m_stopping)
                break;
            // Copied so that it runs without the lock: a handler may call requests() or
            // setHandler() on this server, and a slow one does not stop other connections.
            handler = m_handler;
        }
        Reply reply;
        if (handler)
            reply = handler(request);
        else
            reply.body = "ok";
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + testReasonPhrase(reply.status) + "\r\n";
        if (!reply.contentType.empty())
            out += "Content-Type: " + reply.contentType + "\r\n";
        for (auto& [name, value] : reply.headers)
            out += name + ": " + value + "\r\n";
        // Gives the full body size even for a stalled reply, so the client goes on waiting for the
        // rest.
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
        out += reply.body;
        // Cuts the end off the body and leaves the headers whole: a body of 10 bytes with
        // stallAfter 4 loses its last 6. A stallAfter at or above the body's size changes nothing.
        if (reply.stallAfter && *reply.stallAfter < reply.body.size())
            out.resize(out.size() - (reply.body.size() - *reply.stallAfter));
        if (SSL_write(ssl, out.data(), static_cast<int>(out.size())) <= 0)
            break;
        if (reply.stallAfter && *reply.stallAfter < reply.body.size()) {
            std::unique_lock lock(m_mutex);
            // Only a stop ends the stall; release() wakes this wait, but its condition stays
            // false.
            m_changed.wait(lock, [&] { return m_stopping; });
            break;
        }
        if (testHeaderNameEquals(request.header("Connection"), "close"))
            break;
    }
    if (handshaken)
        SSL_shutdown(ssl);
    SSL_free(ssl);
    {
        // Taken off the list before it is closed. The system may reuse the number at once, and the
        // destructor would then shut down a descriptor that belongs to something else.
        std::lock_guard lock(m_mutex);
        std::erase(m_openFds, fd);
    }
    ::close(fd);
}

}
