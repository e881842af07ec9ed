#pragma once

#include "platform/foundation/Log.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

// Takes the log's lines (from any thread) instead of the terminal while it lives; with debug,
// the debug lines too. Restores the previous sink and debug setting at its end.
class LogCapture {
public:
    enum class Debug { off, on };
    explicit LogCapture(Debug debug = Debug::off);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // How many lines hold the text.
    int count(std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    void clear();

    // The next line holding `text` keeps the thread that logs it in the log until release() (or
    // the capture's end): a test holds another thread at a known point so.
    void holdAt(std::string text);
    // Whether a thread is held, waiting up to `seconds` of real time for one.
    bool waitUntilHeld(double seconds);
    void release();

private:
    struct Lines {
        mutable std::mutex mutex;
        std::vector<std::string> lines;
        std::string holdAt;
        bool held { false };
        std::condition_variable changed;
    };
    std::shared_ptr<Lines> m_lines;
    Fnd::Log::Sink m_previous;
    bool m_previousDebug;
};

}
