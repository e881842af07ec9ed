#include "platform/foundation/WorkQueue.h"

#include "platform/foundation/BusyToken.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <memory>

namespace Fnd {

struct WorkQueue::Entry {
    Job job;
    BusyToken busy;
};

WorkQueue::WorkQueue(Environment& environment)
    : m_runLoop(environment.get<RunLoop>())
{
}

WorkQueue::~WorkQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    m_jobs.clear();
}

WorkQueue& WorkQueue::shared() { return Environment::current().get<WorkQueue>(); }

void WorkQueue::submit(std::string what, Job job)
{
    BusyToken busy = m_runLoop.beginBusy(BusyKind::Work, std::move(what));
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back({ std::move(job), std::move(busy) });
        // Started on the first job: most runs never need it.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

void WorkQueue::run()
{
    for (;;) {
        Entry entry;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                return;
            entry = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::function<void()> done = entry.job();
        if (done)
            m_runLoop.dispatchAsync(std::move(done));
        // The block is queued (or there is none) before the loop may count as idle.
        entry.busy.end();
    }
}

}
