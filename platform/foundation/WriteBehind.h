#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>

namespace Fnd {

class Environment;
class RunLoop;

// Files written behind the main thread: a write asked for now is done after the current turn
// of the main loop, on the work queue, as AtomicFile does it (whole, flushed to disk, then
// renamed). Writes of one file asked for within a turn make one write of its latest contents.
// What is still pending is written by flush() and when the Environment ends, so a restart
// reads what was set. A write that fails stays pending for the next flush. Any thread.
class WriteBehind {
public:
    // Makes the file's bytes when it is written: on the worker thread or in flush(). It must
    // stay callable until then (an owner that goes first flushes its file).
    using Contents = std::function<std::string()>;

    explicit WriteBehind(Environment&);
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    void write(const std::filesystem::path& path, Contents contents, mode_t mode = 0600);
    // Writes every pending file (or only `path`) now, on this thread, after a write in
    // progress ends. True when each write done succeeded.
    bool flush();
    bool flush(const std::filesystem::path& path);

private:
    struct State;

    Environment& m_environment;
    RunLoop& m_runLoop;
    std::shared_ptr<State> m_state;
};

}
