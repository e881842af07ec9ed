#pragma once

#include <concepts>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace Fnd {

enum class LogLevel { debug, info, warning, error };

// The process's log; any thread may log. The terminal (stderr) shows warnings and errors; a log
// file, once opened, keeps info and above. With debug on, both take debug lines too. A sink, while
// set, takes every kept line as written instead of both (tests read the log through one). The
// terminal and the file take each line as LogText writes it: control bytes escaped, and cut past
// its bound.
//
// Lines for the terminal and the file wait in memory and go out together: with a warning or an
// error (the lines before it first), when 16 KiB wait, at flush() (the run loop calls it at the
// end of each turn), when the file or the sink changes, and when the process exits.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static void write(LogLevel level, std::string_view line);

    // Writes out the lines that wait.
    static void flush();

    // Whether debug lines are kept: build a debug line only then (see logDebug).
    static bool debugEnabled();
    // Returns the previous setting.
    static bool setDebug(bool on);

    // Appends the kept lines to this file from now on, each with its wall time and level. The
    // file stays within 1 MiB: before a write would take it past that, it is moved aside to
    // "<file>.1" (the one there before goes) and started again. False, and no file, when it
    // cannot be opened.
    static bool openFile(const std::string& path);
    static void closeFile();

    // Sends what anything else in the process writes to standard error (libraries, and the
    // child processes started from now on) to the log file, through a pipe whose lines a thread
    // folds (LineFolder: no blank lines, repeats counted; the counts are written at the latest
    // when the process exits); the log's terminal lines, and what is written to terminal(),
    // still reach the terminal. Needs an open file; false when there is none, when done
    // already, or when it cannot be done.
    static bool captureStandardError();
    // Where the process's own messages for the person at the terminal go: the terminal that
    // standard error was before captureStandardError(), else stderr.
    static std::FILE* terminal();

    // Replaces the sink; an empty sink restores the terminal and the file. Returns the previous
    // sink.
    static Sink setSink(Sink sink);
};

inline void log(std::string_view line) { Log::write(LogLevel::info, line); }
inline void logWarning(std::string_view line) { Log::write(LogLevel::warning, line); }
inline void logError(std::string_view line) { Log::write(LogLevel::error, line); }
// Calls `build` for the line only when debug lines are kept, so that off it costs nothing.
template <typename Build>
    requires std::invocable<Build&>
void logDebug(Build&& build)
{
    if (Log::debugEnabled())
        Log::write(LogLevel::debug, build());
}

}
