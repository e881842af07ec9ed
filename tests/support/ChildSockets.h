#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace TestSupport {

// Loopback TCP sockets held by a child process, as another user (nobody) or as this process's
// own, which it opens, floods and closes on command. The child makes only system calls (the
// parent has threads); it ends with this object, resetting what it holds.
class ChildSockets {
public:
    enum class User { Nobody, Same };
    static constexpr uid_t nobody = 65534;

    // `capacity`: the most sockets held at once (idle ones are held by as many processes as the
    // open-file limit asks for).
    explicit ChildSockets(User user, int capacity = 1024);
    ~ChildSockets();
    ChildSockets(const ChildSockets&) = delete;
    ChildSockets& operator=(const ChildSockets&) = delete;

    // Whether the child runs as the user asked for (only root can start one as nobody).
    bool started() const { return m_started; }

    // Opens `count` connections to 127.0.0.1:`port` (every other one from an IPv6 socket to
    // ::ffff:127.0.0.1), sends `bytes` on each and keeps them; how many opened.
    int open(std::uint16_t port, int count, const std::string& bytes = {});
    // How many of the kept connections the peer has reset by now (or, closedAndEnd(), closed
    // or reset), nothing sent before; then closes them all.
    int resetAndEnd();
    int closedAndEnd();
    // Opens `count` connections between two sockets of its own (on 127.0.0.2, so that they take
    // no port of 127.0.0.1) and keeps both ends idle: 2 × count rows of the kernel's tables.
    // How many opened.
    int holdIdle(int count);
    // Starts `processes` processes that each connect to 127.0.0.1:`port` and reset the
    // connection at once, again and again, until stopFlood().
    bool startFlood(std::uint16_t port, int processes);
    // How many connections the flood has made so far.
    long flooded();
    // How many connections the flood made.
    long stopFlood();

private:
    struct Command;
    long command(const Command&);
    [[noreturn]] void serve(int commands, int answers, User user);

    pid_t m_child { -1 };
    bool m_started { false };
    int m_commands { -1 };
    int m_answers { -1 };
    int m_capacity;
    // The child's: made before it starts, so that it allocates nothing.
    std::vector<int> m_held;
};

}
