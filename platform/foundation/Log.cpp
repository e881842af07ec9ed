#include "platform/foundation/Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fnd {

namespace {

constexpr std::uintmax_t logFileLimit = 1 << 20;

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    std::FILE* file { nullptr };
    std::atomic<bool> debug { false };
};

LogState& logState()
{
    static LogState state;
    return state;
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
            const int length = static_cast<int>(line.size());
            if (level >= LogLevel::warning || debugEnabled())
                std::fprintf(stderr, "%s: %.*s\n", logLevelName(level), length, line.data());
            if (state.file) {
                std::fprintf(state.file, "%s %s: %.*s\n", logWallTime().c_str(), logLevelName(level), length, line.data());
                std::fflush(state.file);
            }
            return;
        }
    }
    sink(line);
}

bool Log::debugEnabled() { return logState().debug.load(std::memory_order_relaxed); }

bool Log::setDebug(bool on) { return logState().debug.exchange(on); }

bool Log::openFile(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::file_size(path, error) > logFileLimit && !error)
        std::filesystem::rename(path, path + ".1", error);
    // Owner-only, as every file of the client's data folder.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descriptor >= 0)
        ::fchmod(descriptor, 0600);
    std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "a") : nullptr;
    if (descriptor >= 0 && !file)
        ::close(descriptor);
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(state.file);
    state.file = file;
    return file != nullptr;
}

void Log::closeFile()
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    if (state.file)
        std::fclose(std::exchange(state.file, nullptr));
}

Log::Sink Log::setSink(Sink sink)
{
    auto& state = logState();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.sink, std::move(sink));
}

}
