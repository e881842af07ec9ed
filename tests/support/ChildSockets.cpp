/*
 * Runs a forked child that opens, holds and floods loopback TCP connections on the parent's
 * orders. Each public method fills a fixed-size Command, and command() writes it to one pipe and
 * waits on another for a single long in reply. In the child, serve() reads these records in a loop
 * and acts on the letter in `what`. Floods and idle connections go to further forked processes,
 * grouped in a Team, which learn that they must end when their stop pipe reaches end of file. The
 * child ends in the same way, once the parent closes the command pipe.
 */
#include "tests/support/ChildSockets.h"

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {

    sockaddr_in loopback(const char* address, std::uint16_t port)
    {
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &to.sin_addr);
        return to;
    }

    // Closes `fd` with a reset, so that nothing stays in TIME-WAIT.
    void reset(int fd)
    {
        linger abort { 1, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(fd);
    }

    void sendAll(int fd, const char* bytes, std::size_t size)
    {
        // send() may take only part of the bytes, so the rest goes round again. MSG_NOSIGNAL turns
        // a write to a closed peer into an error instead of a SIGPIPE that would kill the process;
        // an error ends the sending silently.
        while (size > 0) {
            auto sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            bytes += sent;
            size -= static_cast<std::size_t>(sent);
        }
    }

    // One flooding process: connects and resets until `stop` ends, showing its count in `shown`
    // as it goes, then writes it.
    [[noreturn]] void flood(std::uint16_t port, int stop, int results, long* shown)
    {
        auto to = loopback("127.0.0.1", port);
        long made = 0;
        while (true) {
            // Looks at the stop pipe only when `made` is a multiple of 16 (0, 16, 32...), to spare
            // a system call per connection. No byte is ever sent on that pipe: closing its write
            // end makes poll() report a hang-up, which it does whatever events were asked for.
            if (made % 16 == 0) {
                pollfd ended { stop, POLLIN, 0 };
                if (::poll(&ended, 1, 0) != 0)
                    break;
            }
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            // This process is the only writer of its slot, and the reader wants nothing but the
            // number, so relaxed order is enough.
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0)
                __atomic_store_n(shown, ++made, __ATOMIC_RELAXED);
            reset(fd);
        }
        // A write this small to a pipe is atomic, so the counts of several processes never mix in
        // the shared results pipe.
        [[maybe_unused]] auto written = ::write(results, &made, sizeof made);
        ::_exit(0);
    }

    // One process holding `count` idle connections between two sockets of its own, both on
    // 127.0.0.2 (the client's port is chosen at connect(), among those free for this pair of
    // addresses only); writes how many it opened, and holds them until `stop` ends.
    [[noreturn]] void holdIdleConnections(int count, int* fds, int stop, int results)
    {
        auto server = loopback("127.0.0.2", 0);
        // In and out for getsockname(), which replaces port 0 in `server` with the port the kernel
        // chose; the clients below connect to that one.
        socklen_t length = sizeof server;
        int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        long made = 0;
        int held = 0;
        if (listener >= 0 && ::bind(listener, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0
            && ::listen(listener, 64) == 0 && ::getsockname(listener, reinterpret_cast<sockaddr*>(&server), &length) == 0) {
            auto from = loopback("127.0.0.2", 0);
            int noPort = 1;
            for (; made < count; ++made) {
                int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (fd < 0)
                    break;
                ::setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &noPort, sizeof noPort);
                if (::bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0
                    || ::connect(fd, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
                    ::close(fd);
                    break;
                }
                // Accepting after each connect keeps the listener's queue from filling, so one
                // thread can play both ends without blocking.
                int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (accepted < 0) {
                    reset(fd);
                    break;
                }
                // Two entries per connection: `fds` must have room for 2 × `count`.
                fds[held++] = fd;
                fds[held++] = accepted;
            }
        }
        // Written before the wait below, so that collect() gets the count while the connections
        // are still held.
        [[maybe_unused]] auto written = ::write(results, &made, sizeof made);
        char byte = 0;
        // Blocks until the last write end of the stop pipe is closed, when read() returns 0.
        while (::read(stop, &byte, 1) > 0) {
        }
        for (int i = 0; i < held; ++i)
            reset(fds[i]);
        ::_exit(0);
    }

    // Processes forked by the child, each told to end by the end of one pipe, each writing a
    // count to another.
    struct Team {
        // Its length is the limit on processes per team, and the shared flood counts have as many
        // slots.
        pid_t pids[64] {};
        int size { 0 };
        // Write end of the stop pipe, -1 when closed. Every other copy of it must be closed too,
        // or the processes never see the end of file.
        int stop { -1 };
        int results { -1 };

        // Forks up to `count` processes running `body(index, stop, results)`, after closing
        // `inherited` (count `inheritedCount`) in each.
        template<class Body>
        int start(int count, const int* inherited, int inheritedCount, Body body)
        {
            int stopPipe[2], resultPipe[2];
            // A team that is already running isn't started twice: the answer is 0 until end() sets
            // `size` back.
            if (size || ::pipe2(stopPipe, O_CLOEXEC) != 0 || ::pipe2(resultPipe, O_CLOEXEC) != 0)
                return 0;
            for (int i = 0; i < count && i < 64; ++i) {
                pid_t pid = ::fork();
                if (pid == 0) {
                    ::close(stopPipe[1]);
                    ::close(resultPipe[0]);
                    // Entries of a team not started are -1, for which close() merely fails. A copy
                    // of the other team's stop pipe left open here would keep that team waiting
                    // after it was told to end.
                    for (int each = 0; each < inheritedCount; ++each)
                        ::close(inherited[each]);
                    // `body` must not return, or this process would go on with the loop and fork
                    // processes of its own. Both bodies finish in _exit().
                    body(i, stopPipe[0], resultPipe[1]);
                }
                // A failed fork keeps the processes started so far, and `size` tells the caller
                // how many they are.
                if (pid < 0)
                    break;
                pids[size++] = pid;
            }
            ::close(stopPipe[0]);
            ::close(resultPipe[1]);
            // With the parent's copy of the results' write end closed above, a read gets end of
            // file, not an endless wait, once every process has gone.
            stop = stopPipe[1];
            results = resultPipe[0];
            return size;
        }
        // The sum of one count from each.
        long collect()
        {
            // Reads as many counts as there are processes, in whatever order they arrive; one that
            // died without writing adds nothing. Flooders write only when they end, so they need
            // tellToEnd() first, while holders write as soon as their connections are open.
            long sum = 0;
            for (int i = 0; i < size; ++i) {
                long each = 0;
                if (::read(results, &each, sizeof each) == sizeof each)
                    sum += each;
            }
            return sum;
        }
        void tellToEnd()
        {
            if (stop >= 0)
                ::close(stop);
            // Lets end() call this again after an earlier tellToEnd() without closing a descriptor
            // number that may since belong to something else.
            stop = -1;
        }
        // Tells them to end and waits for them.
        void end()
        {
            if (!size)
                return;
            // Must come before the waits: the processes end only once the stop pipe is closed.
            tellToEnd();
            for (int i = 0; i < size; ++i) {
                int status = 0;
                ::waitpid(pids[i], &status, 0);
            }
            ::close(results);
            size = 0;
        }
    };

}

// One order to the child, sent whole as raw bytes, which works because both ends are the same
// program. It stays below Linux's 4096-byte limit for atomic pipe writes, so keep `bytes` small
// enough for that.
struct ChildSockets::Command {
    char what { 0 };
    std::uint16_t port { 0 };
    // How many connections or processes; for 'c' a flag instead, where 1 also counts connections
    // closed without a reset.
    int count { 0 };
    std::uint32_t byteCount { 0 };
    char bytes[2048] {};
};

ChildSockets::ChildSockets(User user, int capacity)
    : m_capacity(capacity)
    , m_held(static_cast<std::size_t>(capacity) + 1)
{
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        return;
    // Only the calling thread exists in the child, and a lock held by another thread at this
    // moment stays locked there. This is why serve() keeps to system calls and to memory made
    // before.
    m_child = ::fork();
    if (m_child == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        serve(toChild[0], fromChild[1], user);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    m_commands = toChild[1];
    m_answers = fromChild[0];
    long changed = 0;
    // Waits for the child's first answer: 1 once it has the user asked for, 0 if it couldn't
    // change. Without it, command() sends nothing and returns -1.
    m_started = m_child > 0 && ::read(m_answers, &changed, sizeof changed) == sizeof changed && changed == 1;
}

// The pipe is closed before the wait because its end of file is what makes serve() leave its loop;
// the other order would wait for ever.
ChildSockets::~ChildSockets()
{
    ::close(m_commands);
    ::close(m_answers);
    int status = 0;
    if (m_child > 0)
        ::waitpid(m_child, &status, 0);
}

int ChildSockets::open(std::uint16_t port, int count, const std::string& bytes)
{
    Command what;
    what.what = 'o';
    what.port = port;
    what.count = count;
    // Longer input is cut to the buffer: of 5000 bytes, 2048 are sent.
    what.byteCount = static_cast<std::uint32_t>(std::min(bytes.size(), sizeof what.bytes));
    std::memcpy(what.bytes, bytes.data(), what.byteCount);
    return static_cast<int>(command(what));
}

int ChildSockets::resetAndEnd()
{
    Command what;
    what.what = 'c';
    return static_cast<int>(command(what));
}

int ChildSockets::closedAndEnd()
{
    Command what;
    what.what = 'c';
    what.count = 1;
    return static_cast<int>(command(what));
}

int ChildSockets::holdIdle(int count)
{
    Command what;
    what.what = 'i';
    what.count = count;
    return static_cast<int>(command(what));
}

bool ChildSockets::startFlood(std::uint16_t port, int processes)
{
    Command what;
    what.what = 'f';
    what.port = port;
    what.count = processes;
    // True only if every process started. With 70 asked for, 64 start and the result is false, yet
    // those run until stopFlood() or the end of this object.
    return command(what) == processes;
}

long ChildSockets::flooded()
{
    Command what;
    what.what = 'n';
    return command(what);
}

long ChildSockets::stopFlood()
{
    Command what;
    what.what = 's';
    return command(what);
}

// Sends one order and blocks for its answer. Answers carry no mark of their order, so calls from
// several threads must not overlap. Gives -1 when the child didn't start or a pipe fails.
long ChildSockets::command(const Command& what)
{
    long answer = -1;
    if (!m_started || ::write(m_commands, &what, sizeof what) != sizeof what
        || ::read(m_answers, &answer, sizeof answer) != sizeof answer)
        return -1;
    return answer;
}

void ChildSockets::serve(int commands, int answers, User user)
{
    // The most open files it may have (raising the hard limit takes a capability it may lack).
    rlimit files {};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    long changed = 1;
    // Groups go first and the user last: after giving up root, the process could no longer change
    // its groups. The raw calls go round glibc's wrappers, which coordinate the change among a
    // process's threads.
    if (user == User::Nobody)
        changed = ::syscall(SYS_setgroups, 0, nullptr) == 0 && ::syscall(SYS_setresgid, nobody, nobody, nobody) == 0
            && ::syscall(SYS_setresuid, nobody, nobody, nobody) == 0;
    if (::write(answers, &changed, sizeof changed) != sizeof changed || !changed)
        ::_exit(2);
    // After the fork this is the child's own copy of the array; the parent's is never touched.
    int* held = m_held.data();
    int heldCount = 0;
    Team flooders, holders;
    // Each flooder's count so far, shared with them.
    auto* floodCounts = static_cast<long*>(::mmap(nullptr, sizeof(long) * 64, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    Command what;
    while (::read(commands, &what, sizeof what) == sizeof what) {
        long answer = 0;
        // What the team's processes must not keep open: ends of the other team's pipes too.
        const int inherited[] { commands, answers, flooders.stop, flooders.results, holders.stop, holders.results };
        if (what.what == 'o') {
            auto v4 = loopback("127.0.0.1", what.port);
            sockaddr_in6 v6 {};
            v6.sin6_family = AF_INET6;
            v6.sin6_port = htons(what.port);
            ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &v6.sin6_addr);
            // Even turns use IPv4 and odd ones IPv6, so a count of 3 gives v4, v6, v4. The
            // capacity counts connections kept from earlier orders too, and the first failure
            // stops the loop, so the answer can be below the count.
            for (int i = 0; i < what.count && heldCount < m_capacity; ++i) {
                bool six = i % 2 == 1;
                int fd = ::socket(six ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                auto* to = six ? reinterpret_cast<const sockaddr*>(&v6) : reinterpret_cast<const sockaddr*>(&v4);
                if (fd < 0)
                    break;
                if (::connect(fd, to, six ? sizeof v6 : sizeof v4) != 0) {
                    ::close(fd);
                    break;
                }
                sendAll(fd, what.bytes, what.byteCount);
                held[heldCount++] = fd;
                ++answer;
            }
        } else if (what.what == 'c') {
            for (int i = 0; i < heldCount; ++i) {
                char byte = 0;
                // Asks without waiting: -1 with ECONNRESET is a reset, 0 an orderly close, -1 with
                // EAGAIN a connection still open. A received byte counts as neither, and hides a
                // close behind it.
                auto got = ::recv(held[i], &byte, 1, MSG_DONTWAIT);
                bool reset = got < 0 && errno == ECONNRESET;
                answer += reset || (what.count == 1 && got == 0) ? 1 : 0;
                ::close(held[i]);
            }
            // The numbers are closed and may be reused, so nothing may reset them later.
            heldCount = 0;
        } else if (what.what == 'i') {
            // As many processes as the open-file limit asks for, each with its share.
            int each = std::max<int>(1, static_cast<int>((files.rlim_cur - 64) / 2));
            int count = what.count;
            // Rounds up: with a limit of 1024 files `each` is 480, so 1000 connections take (1000
            // + 479) / 480 = 3 processes, with shares of 480, 480 and 40. While holders run,
            // another 'i' gets 0.
            int started = holders.start((count + each - 1) / each, inherited, 6, [&](int index, int stop, int results) {
                // Copies left open here would keep these connections alive after the child closes
                // its own. The array is then free for the holder's sockets, two per connection,
                // hence the bound of half the capacity.
                for (int i = 0; i < heldCount; ++i)
                    ::close(held[i]);
                holdIdleConnections(std::min({ each, count - index * each, m_capacity / 2 }), held, stop, results);
            });
            answer = started ? holders.collect() : 0;
        } else if (what.what == 'f') {
            // Clears what an earlier flood left, before new flooders write to the same slots.
            for (int i = 0; i < 64; ++i)
                floodCounts[i] = 0;
            answer = flooders.start(what.count, inherited, 6, [&](int index, int stop, int results) {
                for (int i = 0; i < heldCount; ++i)
                    ::close(held[i]);
                flood(what.port, stop, results, floodCounts + index);
            });
        } else if (what.what == 'n') {
            for (int i = 0; i < flooders.size; ++i)
                answer += __atomic_load_n(floodCounts + i, __ATOMIC_RELAXED);
        } else if (what.what == 's') {
            // The order matters: flooders write their counts only once told to end, and end()
            // closes the results pipe and clears `size`, both of which collect() needs.
            flooders.tellToEnd();
            answer = flooders.collect();
            flooders.end();
        }
        if (::write(answers, &answer, sizeof answer) != sizeof answer)
            break;
    }
    // Reached when the parent closes its pipes or an answer can't be written. Both teams are
    // waited for, so none of their processes outlives the child.
    flooders.end();
    holders.end();
    for (int i = 0; i < heldCount; ++i)
        reset(held[i]);
    ::_exit(0);
}

}
