#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Fnd {

class Environment;
class RunLoop;

// One worker thread for work too heavy for the main loop (parsing pages, decoding
// pictures): env.get<WorkQueue>() or WorkQueue::shared(). Jobs run one at a time, in order.
// A job returns the block that hands its result back; that block runs on the main run
// loop. From submit until the block is queued there, a busy token (BusyKind::Work) keeps
// the run loop from being idle, so a test's settling waits for the job. Jobs not yet run
// when the Environment goes away are dropped, their blocks unrun.
class WorkQueue {
public:
    using Job = std::function<std::function<void()>()>;

    explicit WorkQueue(Environment&);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    static WorkQueue& shared();

    // Any thread. `what` names the job in the run loop's busy report.
    void submit(std::string what, Job job);

private:
    struct Entry;

    void run();

    RunLoop& m_runLoop;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_jobs;
    bool m_stopping { false };
    std::thread m_thread;
};

}
