/*
 * Gathers file writes in a map keyed by path and carries them out later as one batch. The first
 * write of a batch dispatches a block to the main loop, which submits a job to the work queue;
 * that job and flush() both move entries out of the map and write them. The job holds the state by
 * shared pointer, so it does not need the WriteBehind itself. Where both locks are needed,
 * `writing` is taken before `mutex`.
 */
#include "platform/foundation/WriteBehind.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Fnd {

struct WriteBehind::State {
    struct Pending {
        Contents contents;
        mode_t mode { 0600 };
    };
    using Taken = std::vector<std::pair<std::filesystem::path, Pending>>;

    // Held while files are written: one writer at a time, and an owner's flush waits for a
    // write of its file in progress.
    std::mutex writing;
    std::mutex mutex;
    std::map<std::filesystem::path, Pending> pending;
    // Set by the first write of a batch; until a full take clears it, further writes only add to
    // the map.
    bool scheduled { false };
    bool ended { false };

    Taken take(const std::filesystem::path* only)
    {
        std::lock_guard lock(mutex);
        Taken taken;
        if (only) {
            if (auto found = pending.find(*only); found != pending.end()) {
                taken.emplace_back(found->first, std::move(found->second));
                pending.erase(found);
            }
        } else {
            for (auto& entry : pending)
                taken.emplace_back(entry.first, std::move(entry.second));
            pending.clear();
            // Cleared under the same lock as the map, so a write that comes later schedules a new
            // batch. Taking a single path leaves it set, since the batch is still to run.
            scheduled = false;
        }
        return taken;
    }

    // Called with `writing` held.
    bool writeTaken(Taken taken)
    {
        bool ok = true;
        for (auto& [path, entry] : taken) {
            // The contents are made without `mutex` held, so a slow one does not hold up callers
            // of write().
            if (AtomicFile::write(path, entry.contents(), entry.mode))
                continue;
            ok = false;
            // Kept for the next flush, unless newer contents came meanwhile.
            std::lock_guard lock(mutex);
            pending.try_emplace(path, std::move(entry));
        }
        return ok;
    }
};

WriteBehind::WriteBehind(Environment& environment)
    : m_environment(environment)
    , m_runLoop(environment.get<RunLoop>())
    , m_state(std::make_shared<State>())
{
}

WriteBehind::~WriteBehind()
{
    {
        std::lock_guard lock(m_state->mutex);
        // Set before the flush: a block still waiting on the main loop then returns before it uses
        // the Environment reference.
        m_state->ended = true;
    }
    flush();
}

void WriteBehind::write(const std::filesystem::path& path, Contents contents, mode_t mode)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->pending.insert_or_assign(path, State::Pending { std::move(contents), mode });
        if (m_state->scheduled || m_state->ended)
            return;
        m_state->scheduled = true;
    }
    // After this turn's work (a first frame among it), the work queue writes what is pending then.
    auto& environment = m_environment;
    m_runLoop.dispatchAsync([&environment, state = m_state] {
        {
            std::lock_guard lock(state->mutex);
            if (state->ended)
                return;
        }
        environment.get<WorkQueue>().submit("write files", [state]() -> std::function<void()> {
            std::lock_guard writing(state->writing);
            state->writeTaken(state->take(nullptr));
            return {};
        });
    });
}

bool WriteBehind::flush()
{
    std::lock_guard writing(m_state->writing);
    return m_state->writeTaken(m_state->take(nullptr));
}

bool WriteBehind::flush(const std::filesystem::path& path)
{
    std::lock_guard writing(m_state->writing);
    return m_state->writeTaken(m_state->take(&path));
}

}
