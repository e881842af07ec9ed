/*
 * Serves test pages over loopback TCP. One thread accepts connections and gives each its own
 * thread, which reads a request head, records it, asks the page callback for a body and replies.
 * Shutdown runs the same way: the destructor joins the accepting thread, which first joins the
 * connection threads. The callback can thus run on several threads at once.
 */
#include "tests/platform/web/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

namespace WebKitPageEngineTests {

LoopbackHttpServer::LoopbackHttpServer(std::function<std::string(const std::string&)> page)
    : m_page(std::move(page))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(m_listener, 16);
    socklen_t length = sizeof(address);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Raised before the join, because serve() and answer() leave their loops by it; a page
    // callback that still blocks holds the destructor up.
    m_stop = true;
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<LoopbackHttpServer::Seen> LoopbackHttpServer::seen() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

void LoopbackHttpServer::serve()
{
    while (!m_stop) {
        pollfd listener { m_listener, POLLIN, 0 };
        // Waking after 100 ms at the latest lets the loop see m_stop while no client connects.
        if (::poll(&listener, 1, 100) <= 0)
            continue;
        int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            m_connections.emplace_back([this, connection] { answer(connection); });
    }
    for (auto& thread : m_connections)
        thread.join();
}

void LoopbackHttpServer::answer(int connection)
{
    std::string request;
    char buffer[4096];
    while (!m_stop && request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable { connection, POLLIN, 0 };
        if (::poll(&readable, 1, 100) <= 0)
            continue;
        ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
        if (count <= 0)
            break;
        request.append(buffer, static_cast<size_t>(count));
    }
    // A connection that ends, or is still silent at shutdown, before its head is complete goes
    // unrecorded.
    if (request.find("\r\n\r\n") == std::string::npos) {
        ::close(connection);
        return;
    }
    Seen seen;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from 4.
    size_t space = request.find(' ');
    if (space != std::string::npos)
        seen.path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
    std::string lower = request;
    for (auto& character : lower)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    size_t field = lower.find("\r\nreferer: ");
    if (field != std::string::npos) {
        // The searched text is 11 characters long, and lowering kept every offset valid in
        // request.
        size_t start = field + 11;
        seen.referer = request.substr(start, request.find("\r\n", start) - start);
    }
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(seen);
    }
    // Called after the recording and outside the lock, so seen() can already show a request whose
    // page is held back.
    std::string body = m_page(seen.path);
    std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(connection);
}

}
