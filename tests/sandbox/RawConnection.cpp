#include "tests/sandbox/RawConnection.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace SandboxTesting {

RawConnection::RawConnection(std::uint16_t port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        close();
}

RawConnection::~RawConnection() { close(); }

RawConnection::RawConnection(RawConnection&& other) noexcept
    : m_fd(other.m_fd)
    , m_closedByPeer(other.m_closedByPeer)
{
    // The moved-from object must forget the descriptor, or its destructor would close the one this
    // object now owns.
    other.m_fd = -1;
}

void RawConnection::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool RawConnection::send(std::string_view bytes)
{
    while (!bytes.empty() && m_fd >= 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // would end the whole test process.
        auto sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return m_fd >= 0;
}

std::string RawConnection::readUntilClosed(std::chrono::milliseconds timeout)
{
    std::string received;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_fd >= 0 && !m_closedByPeer) {
        // Rounded up, so that a remainder of 0.4 ms polls for 1 ms instead of ending the wait
        // early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd watched { m_fd, POLLIN, 0 };
        // A timeout or an interrupted poll goes back to the loop head, where the deadline decides
        // whether to go on.
        if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[16 * 1024];
        auto read = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (read < 0 && errno == EINTR)
            continue;
        // Zero is an orderly close; an error such as a reset counts as closed too.
        if (read <= 0)
            m_closedByPeer = true;
        else
            received.append(chunk, static_cast<size_t>(read));
    }
    return received;
}

bool RawConnection::waitClosed(std::chrono::milliseconds timeout)
{
    readUntilClosed(timeout);
    return m_closedByPeer;
}

int statusOfAnswer(std::string_view answer)
{
    // "HTTP/1.1 431 Request Header Fields Too Large"
    if (answer.substr(0, 5) != "HTTP/" || answer.size() < 12 || answer[8] != ' ')
        return 0;
    int status = 0;
    for (char digit : answer.substr(9, 3)) {
        if (digit < '0' || digit > '9')
            return 0;
        status = status * 10 + (digit - '0');
    }
    return status;
}

}
