/*
 * Starts one Xvfb per size under a shell, reads back the display number each server chose, and
 * points DISPLAY at one of them while a Shown lives. The constructor launches the servers first
 * and only then waits for their numbers, so they start side by side. Two pipes tie each server to
 * this object: one brings the number, the other ends the server when closed.
 */
#include "tests/support/VirtualDisplays.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

VirtualDisplays::VirtualDisplays(const std::vector<std::pair<int, int>>& sizes)
{
    // Looked for first: the shell that starts it cannot tell.
    m_installed = std::system("command -v Xvfb >/dev/null 2>&1") == 0;
    if (!m_installed) {
        m_failure = "Xvfb is not installed";
        return;
    }
    for (auto [width, height] : sizes) {
        Server& server = m_servers.emplace_back();
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            m_failure = "no pipe";
            break;
        }
        int life[2];
        if (::pipe2(life, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            m_failure = "no pipe";
            break;
        }
        // Close-on-exec keeps this end out of the shells started later; a copy held there would
        // leave the pipe open after the destructor closes it.
        server.life = life[1];
        // A shell holds the server and ends it once the other end of its input closes: when this
        // object ends, or the test's process however it ends.
        std::vector<std::string> arguments { "sh", "-c", "Xvfb \"$@\" & server=$!; exec 3>&-; read -r line; kill $server; wait $server",
            "sh", "-displayfd", "3", "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
            "-nolisten", "tcp", "-noreset" };
        // The pointers lead into the strings of `arguments`, which must stay unchanged until the
        // spawn returns.
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicates lose close-on-exec, so the shell starts with descriptor 3 for the number
        // and its input on the life pipe. It closes its own 3 after launching Xvfb, so the
        // server's death shows here as end of file.
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_adddup2(&actions, life[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int failed = posix_spawnp(&server.pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        ::close(life[0]);
        server.ready = ready[0];
        if (failed) {
            // A failed spawn leaves the pid unspecified; -1 keeps the loop below and the
            // destructor from waiting on it.
            server.pid = -1;
            m_failure = "Xvfb cannot start";
            break;
        }
    }
    for (Server& server : m_servers) {
        std::string number;
        pollfd watched { server.ready, POLLIN, 0 };
        char c = 0;
        // Until the line ends, or the server gives up (the pipe closes) or takes a minute.
        while (server.pid > 0 && ::poll(&watched, 1, 60000) > 0 && ::read(server.ready, &c, 1) == 1 && c != '\n')
            number += c;
        if (server.ready >= 0)
            ::close(server.ready);
        // The number counts only once its newline came: "7" and a newline give ":7", while "7" and
        // a closed pipe count as a failure. An earlier failure keeps its message.
        if (server.pid > 0 && c == '\n' && !number.empty())
            server.display = ":" + number;
        else if (m_failure.empty())
            m_failure = "Xvfb did not take connections";
    }
}

VirtualDisplays::~VirtualDisplays()
{
    // The close comes before the wait, since the shell ends only when its input does; the other
    // way round the wait would not return.
    for (const Server& server : m_servers) {
        if (server.life >= 0)
            ::close(server.life);
        if (server.pid <= 0)
            continue;
        int status = 0;
        while (::waitpid(server.pid, &status, 0) < 0 && errno == EINTR) { }
    }
}

// An index past the servers throws before DISPLAY is changed. Nested objects must end in reverse
// order, as each puts back the value it found.
VirtualDisplays::Shown::Shown(const VirtualDisplays& displays, size_t index)
    : m_hadPrevious(std::getenv("DISPLAY") != nullptr)
{
    // Copied, because setenv may invalidate the pointer getenv returned.
    if (m_hadPrevious)
        m_previous = std::getenv("DISPLAY");
    ::setenv("DISPLAY", displays.m_servers.at(index).display.c_str(), 1);
}

VirtualDisplays::Shown::~Shown()
{
    if (m_hadPrevious)
        ::setenv("DISPLAY", m_previous.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}
