#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace TestSupport {

// A PulseAudio server of the test's own (its runtime folder and socket in `folder`, so tests
// in parallel do not meet) with one null sink, and an ear on that sink's monitor (parec): the
// times at which sound, not silence, arrived there. Real time: the sink plays at its own pace.
class PulseSoundServer {
public:
    using Clock = std::chrono::steady_clock;

    explicit PulseSoundServer(std::filesystem::path folder);
    ~PulseSoundServer();
    PulseSoundServer(const PulseSoundServer&) = delete;
    PulseSoundServer& operator=(const PulseSoundServer&) = delete;

    // Whether the server answers and the monitor is heard; the reason otherwise.
    bool ready() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    // For PULSE_SERVER: "unix:<folder>/native".
    std::string address() const;
    // When sound first reached the monitor at or after `since`, if it has.
    std::optional<Clock::time_point> firstSoundAfter(Clock::time_point since) const;

private:
    bool startServer();
    bool startEar();
    void hear();

    std::filesystem::path m_folder;
    std::string m_error;
    pid_t m_server { -1 };
    pid_t m_ear { -1 };
    int m_samples { -1 };
    std::thread m_reader;
    std::atomic<bool> m_heard { false };
    mutable std::mutex m_mutex;
    // Where a run of sound began after silence.
    std::vector<Clock::time_point> m_soundStarts;
};

}
