/*
 * Runs a private PulseAudio server and a recorder on its null sink's monitor as child processes,
 * and notes when sound begins. The server has to answer on its socket before the recorder starts,
 * and the recorder has to deliver samples before the object counts as ready. Samples come through
 * a pipe to a reader thread, which stores start times under a mutex for firstSoundAfter(). A
 * failure at any step leaves its reason in m_error.
 */
#include "tests/support/PulseSoundServer.h"

#include "tests/support/RealWait.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <cstdint>
#include <cstdlib>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace TestSupport {

namespace {

    // Shared by the server, which creates the sink, and the ear, which records from this name with
    // ".monitor" added.
    constexpr const char* sinkName = "zentho_test_sink";

    // The process's environment with `changes` ("NAME=value") in place of their names.
    std::vector<std::string> environmentWith(const std::vector<std::string>& changes)
    {
        std::vector<std::string> entries;
        for (char** entry = environ; *entry; ++entry) {
            std::string text = *entry;
            std::string name = text.substr(0, text.find('='));
            // The comparison takes in the equals sign, so a change to HOME=/x replaces HOME but
            // leaves a variable called HOMEPAGE alone.
            bool replaced = std::any_of(changes.begin(), changes.end(),
                [&](const std::string& change) { return change.compare(0, name.size() + 1, name + "=") == 0; });
            if (!replaced)
                entries.push_back(text);
        }
        entries.insert(entries.end(), changes.begin(), changes.end());
        return entries;
    }

    // The array ends in a null pointer, as argv and envp must. The pointers reach into `texts`,
    // which has to outlive them unchanged.
    std::vector<char*> pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> result;
        for (auto& text : texts)
            result.push_back(text.data());
        result.push_back(nullptr);
        return result;
    }

    // Takes its lists by value, so the pointers handed to the child's start refer to copies that
    // live until the call returns. A negative `output` leaves standard output as inherited; the
    // result is -1 when the program cannot start.
    pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment, int output)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicate does not inherit close-on-exec, so the child keeps the pipe as its
        // standard output although the original descriptor closes.
        if (output >= 0)
            posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);
        pid_t pid = -1;
        auto argv = pointers(arguments);
        auto envp = pointers(environment);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits for the child after the signal so that no zombie stays behind, then resets the pid,
    // which makes a second call do nothing.
    void end(pid_t& pid)
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }

    bool answers(const std::filesystem::path& socketPath)
    {
        int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::string path = socketPath.string();
        // A path as long as the field would leave no room for the closing zero, which the zeroed
        // address otherwise supplies.
        if (descriptor < 0 || path.size() >= sizeof(address.sun_path)) {
            if (descriptor >= 0)
                ::close(descriptor);
            return false;
        }
        std::copy(path.begin(), path.end(), address.sun_path);
        bool connected = ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(descriptor);
        return connected;
    }

}

PulseSoundServer::PulseSoundServer(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
    std::filesystem::create_directories(m_folder);
    if (startServer())
        startEar();
}

// The order matters: ending the ear closes the last write end of the pipe, so the reader's read()
// returns 0 and the join can finish. Joining first would wait for as long as the ear ran. The
// descriptor is closed only after the thread that reads it is gone, and the server goes last.
PulseSoundServer::~PulseSoundServer()
{
    end(m_ear);
    if (m_reader.joinable())
        m_reader.join();
    if (m_samples >= 0)
        ::close(m_samples);
    end(m_server);
}

std::string PulseSoundServer::address() const { return "unix:" + (m_folder / "native").string(); }

bool PulseSoundServer::startServer()
{
    // No configuration script: the native protocol on the folder's socket and the null sink. A
    // server left by a test that was killed ends once its clients have gone (the ear ends when
    // its pipe has no reader). The server runs at the raised priority a desktop's has, where the
    // system allows it: starved beside busy cores, it let pages' streams stall for good after a seek.
    std::string folder = m_folder.string();
    m_server = spawn({ "pulseaudio", "-n", "--daemonize=no", "--high-priority=yes", "--realtime=yes",
                         "--exit-idle-time=10", "--use-pid-file=no",
                         "--log-target=stderr", "--log-level=error",
                         "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + folder + "/native",
                         "-L", std::string("module-null-sink sink_name=") + sinkName },
        environmentWith({ "HOME=" + folder, "XDG_RUNTIME_DIR=" + folder, "XDG_CONFIG_HOME=" + folder }), -1);
    if (m_server <= 0) {
        m_error = "pulseaudio could not start (scripts/setup installs it)";
        return false;
    }
    auto giveUp = Clock::now() + realWaitDuration(0.5);
    while (!answers(m_folder / "native")) {
        int status = 0;
        // Notices a server that ended early instead of waiting out the deadline. This call has
        // already reaped it, so the pid is cleared to keep the destructor from signalling a number
        // the system may have given to another process.
        if (::waitpid(m_server, &status, WNOHANG) == m_server) {
            m_server = -1;
            m_error = "pulseaudio ended at start";
            return false;
        }
        if (Clock::now() > giveUp) {
            m_error = "pulseaudio did not answer";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool PulseSoundServer::startEar()
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        m_error = "no pipe";
        return false;
    }
    m_ear = spawn({ "parec", "--latency-msec=10", "--format=s16le", "--channels=1", "--rate=48000", "-d",
                      std::string(sinkName) + ".monitor" },
        environmentWith({ "PULSE_SERVER=" + address() }), pipeEnds[1]);
    ::close(pipeEnds[1]);
    // With this process's write end closed, the ear holds the only one, and its end shows up as
    // end of file to the reader.
    m_samples = pipeEnds[0];
    if (m_ear <= 0) {
        m_error = "parec could not start (scripts/setup installs pulseaudio-utils)";
        return false;
    }
    m_reader = std::thread([this] { hear(); });
    // The monitor gives silence while nothing plays: the ear is ready once it hears that.
    auto giveUp = Clock::now() + realWaitDuration(0.5);
    while (!m_heard) {
        if (Clock::now() > giveUp) {
            m_error = "nothing came from the sink's monitor";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Runs on the reader thread until the pipe ends or a read fails. Times are taken when a block has
// been read: 512 samples at 48000 a second are about 10.7 ms of sound, so a start is known no more
// finely than that.
void PulseSoundServer::hear()
{
    // A sample above this (of 32767) is sound; dither and rounding stay far below it.
    constexpr int loud = 500;
    bool sounding = false;
    std::int16_t samples[512];
    for (;;) {
        ssize_t got = ::read(m_samples, samples, sizeof(samples));
        if (got <= 0)
            return;
        m_heard = true;
        // read() counts bytes and a sample has two, so a full block of 1024 bytes gives 512
        // samples.
        bool any = std::any_of(samples, samples + got / 2, [](std::int16_t sample) { return std::abs(sample) > loud; });
        // Only the step from a quiet block to a loud one is noted; sound that goes on adds no
        // further start.
        if (any && !sounding) {
            std::lock_guard lock(m_mutex);
            m_soundStarts.push_back(Clock::now());
        }
        sounding = any;
    }
}

std::optional<PulseSoundServer::Clock::time_point> PulseSoundServer::firstSoundAfter(Clock::time_point since) const
{
    std::lock_guard lock(m_mutex);
    // Starts are appended as time passes, so the first match is the earliest. Sound that began
    // before `since` and is still going does not count.
    for (auto start : m_soundStarts) {
        if (start >= since)
            return start;
    }
    return std::nullopt;
}

}
