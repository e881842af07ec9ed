#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace SandboxTesting {

// A plain TCP connection to a loopback port, for the bytes a well-behaved client never sends.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port); // isOpen() tells whether it connected
    ~RawConnection();
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&&) = delete;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // False when the peer has closed or reset the connection.
    bool send(std::string_view bytes);
    // What arrives until the peer closes the connection (closedByPeer()) or the timeout passes.
    std::string readUntilClosed(std::chrono::milliseconds timeout);
    // Whether the peer has closed, waiting at most `timeout`; what arrives meanwhile is dropped.
    bool waitClosed(std::chrono::milliseconds timeout);
    bool closedByPeer() const { return m_closedByPeer; }
    void close();

private:
    int m_fd { -1 };
    bool m_closedByPeer { false };
};

// The status of an HTTP answer's first line; 0 when it has none.
int statusOfAnswer(std::string_view answer);

}
