#include "platform/foundation/Log.h"

#include "platform/foundation/LineFolder.h"
#include "platform/foundation/LogText.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fnd {

namespace {

// The file's bound: a file that would grow past it is moved aside to "<file>.1" first.
constexpr std::size_t logFileLimit = 1 << 20;
// Lines wait in memory up to this many bytes, or until a flush point.
constexpr std::size_t logBufferLimit = 16 << 10;
// A captured line's repeats end when it has not come for this long.
constexpr double logRepeatsQuiet = 300;

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::FILE* file { nullptr };
    std::string path;
    std::size_t fileSize { 0 };
    // The terminal once standard error goes to the file (captureStandardError); else stderr.
    std::FILE* terminalStream { nullptr };
    // Lines not yet written, for the terminal and for the file.
    std::string terminal;
    std::string kept;
    // Set once the process exits: from then on lines go out as they come.
    bool exiting { false };
    // Captured standard error: the pipe's reading end, what folds its lines, when its next
    // repeats end, and whether the capture has ended (at exit).
    int capturedPipe { -1 };
    std::optional<LineFolder> captured;
    std::optional<double> capturedDue;
    bool captureEnded { false };
    std::atomic<bool> pending { false };
    std::atomic<bool> debug { false };
};

// Owner-only, as every file of the client's data folder.
std::FILE* logOpenFile(const std::string& path, int flags)
{
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | flags, 0600);
    if (descriptor >= 0)
        ::fchmod(descriptor, 0600);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "a") : nullptr;
    if (descriptor >= 0 && !file)
        ::close(descriptor);
    return file;
}

// Moves the file aside and starts it again; empties it when it cannot be moved.
void logRotateLocked(LogState& state)
{
    std::fclose(state.file);
    std::error_code error;
    std::filesystem::rename(state.path, state.path + ".1", error);
    state.file = logOpenFile(state.path, O_TRUNC);
    state.fileSize = 0;
}

void logFlushLocked(LogState& state)
{
    if (!state.terminal.empty()) {
        std::FILE* terminal = state.terminalStream ? state.terminalStream : stderr;
        std::fwrite(state.terminal.data(), 1, state.terminal.size(), terminal);
        std::fflush(terminal);
        state.terminal.clear();
    }
    if (!state.kept.empty()) {
        if (state.file && state.fileSize > 0 && state.fileSize + state.kept.size() > logFileLimit)
            logRotateLocked(state);
        if (state.file) {
            std::fwrite(state.kept.data(), 1, state.kept.size(), state.file);
            std::fflush(state.file);
            state.fileSize += state.kept.size();
        }
        state.kept.clear();
    }
    state.pending.store(false, std::memory_order_relaxed);
}

// Never destroyed, so that lines written while the process ends still find it; at exit the
// waiting lines are written out.
LogState& logState()
{
    static LogState* state = [] {
        auto* made = new LogState;
        std::atexit([] {
            auto& ending = logState();
            std::lock_guard lock(ending.mutex);
            logFlushLocked(ending);
            ending.exiting = true;
        });
        return made;
    }();
    return *state;
}

const char* logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug:
        return "debug";
    case LogLevel::info:
        return "info";
    case LogLevel::warning:
        return "warning";
    case LogLevel::error:
        return "error";
    }
    return "info";
}

// "2026-12-14 15:04:05.123" in local time.
std::string logWallTime()
{
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local {};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
    return text;
}

double logSteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Folds what waits in the captured pipe (up to 64 KiB a call, so that a busy writer cannot hold
// the log) into the lines for the file; false once no writer is left.
bool logReadCapturedLocked(LogState& state)
{
    char buffer[4096];
    double now = logSteadySeconds();
    bool open = true;
    for (int reads = 0; reads < 16; ++reads) {
        ssize_t got = ::read(state.capturedPipe, buffer, sizeof buffer);
        if (got > 0) {
            state.captured->write(std::string_view(buffer, static_cast<std::size_t>(got)), now);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        open = got < 0;
        break;
    }
    state.capturedDue = state.captured->expire(now);
    logFlushLocked(state);
    return open;
}

// The thread that reads captured standard error until the capture ends.
void logReadCaptured()
{
    auto& state = logState();
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard lock(state.mutex);
            if (state.captureEnded)
                return;
            if (state.capturedDue)
                timeout = static_cast<int>(std::max(0.0, (*state.capturedDue - logSteadySeconds()) * 1000) + 1);
        }
        pollfd waiting { state.capturedPipe, POLLIN, 0 };
        if (::poll(&waiting, 1, timeout) < 0 && errno != EINTR)
            return;
        std::lock_guard lock(state.mutex);
        if (state.captureEnded || !logReadCapturedLocked(state))
            return;
    }
}

// At exit: standard error goes straight to the file (or back to the terminal), what waits in the
// pipe is read, and every repeat count is written.
void logEndCapture()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    if (state.captureEnded)
        return;
    state.captureEnded = true;
    std::FILE* target = state.file ? state.file : state.terminalStream;
    ::dup2(::fileno(target), STDERR_FILENO);
    logReadCapturedLocked(state);
    state.captured->finish();
    logFlushLocked(state);
}

}

void Log::write(LogLevel level, std::string_view line)
{
    auto& state = logState();
    if (level == LogLevel::debug && !debugEnabled())
        return;
    Sink sink;
    {
        std::lock_guard lock(state.mutex);
        sink = state.sink;
        if (!sink) {
            const char* name = logLevelName(level);
            if (level >= LogLevel::warning || debugEnabled()) {
                state.terminal.append(name).append(": ");
                LogText::append(state.terminal, line);
                state.terminal.append("\n");
            }
            if (state.file) {
                state.kept.append(logWallTime()).append(" ").append(name).append(": ");
                LogText::append(state.kept, line);
                state.kept.append("\n");
            }
            // A warning or an error goes out at once, with the lines before it.
            if (level >= LogLevel::warning || state.exiting || state.terminal.size() + state.kept.size() > logBufferLimit)
                logFlushLocked(state);
            else if (!state.terminal.empty() || !state.kept.empty())
                state.pending.store(true, std::memory_order_relaxed);
            return;
        }
    }
    sink(line);
}

void Log::flush()
{
    auto& state = logState();
    if (!state.pending.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(state.mutex);
    logFlushLocked(state);
}

bool Log::debugEnabled() { return logState().debug.load(std::memory_order_relaxed); }

bool Log::setDebug(bool on) { return logState().debug.exchange(on); }

bool Log::openFile(const std::string& path)
{
    std::FILE* file = logOpenFile(path, 0);
    struct stat status {};
    std::size_t size = file && ::fstat(::fileno(file), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    logFlushLocked(state);
    if (state.file)
        std::fclose(state.file);
    state.file = file;
    state.path = path;
    state.fileSize = size;
    return file != nullptr;
}

void Log::closeFile()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    logFlushLocked(state);
    if (state.file)
        std::fclose(std::exchange(state.file, nullptr));
}

bool Log::captureStandardError()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    logFlushLocked(state);
    if (!state.file || state.terminalStream)
        return false;
    int terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    std::FILE* stream = terminal >= 0 ? ::fdopen(terminal, "w") : nullptr;
    int pipe[2] = { -1, -1 };
    if (!stream || ::pipe2(pipe, O_CLOEXEC) < 0) {
        if (stream)
            std::fclose(stream);
        else if (terminal >= 0)
            ::close(terminal);
        return false;
    }
    std::fflush(stderr);
    // Descriptor 2 becomes the pipe's writing end, which child processes inherit; a thread folds
    // what comes out of it into the file.
    if (::dup2(pipe[1], STDERR_FILENO) < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        std::fclose(stream);
        return false;
    }
    ::close(pipe[1]);
    ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
    state.terminalStream = stream;
    state.capturedPipe = pipe[0];
    state.captured.emplace(
        [&state](std::string_view line) {
            if (!state.file)
                return;
            LogText::append(state.kept, line);
            state.kept.append("\n");
            if (state.kept.size() > logBufferLimit)
                logFlushLocked(state);
        },
        logRepeatsQuiet);
    std::thread(logReadCaptured).detach();
    std::atexit(logEndCapture);
    return true;
}

std::FILE* Log::terminal()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    return state.terminalStream ? state.terminalStream : stderr;
}

Log::Sink Log::setSink(Sink sink)
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    logFlushLocked(state);
    return std::exchange(state.sink, std::move(sink));
}

}
