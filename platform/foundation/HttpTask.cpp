/*
 * Ends a request in one of three ways: complete() with a result, cancel(), or abandon() when the
 * client goes away. Whichever comes first sets m_finished, and later calls of cancel() and
 * complete() return at once. The first two share finish(), which hands out the completion so that
 * it can run only once.
 */
#include "platform/foundation/HttpTask.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace Fnd {

HttpTask::HttpTask(std::uint64_t id, Completion completion)
    : m_id(id)
    , m_completion(std::move(completion))
{
}

HttpTask::~HttpTask()
{
    if (m_deadline)
        m_deadline->invalidate();
}

void HttpTask::cancel()
{
    if (m_finished)
        return;
    // The finished hook may release the last other reference to this task.
    auto keepAlive = shared_from_this();
    if (m_abort)
        m_abort(m_id);
    auto completion = finish();
    // The run loop stays busy until the cancelled completion has run.
    auto busy = std::make_shared<BusyToken>(std::move(m_busy));
    auto& loop = RunLoop::main();
    loop.dispatchAsync([completion = std::move(completion), busy] {
        HttpResponse response;
        response.error = HttpError::Cancelled;
        response.errorMessage = "cancelled";
        if (completion)
            completion(response);
        busy->end();
    });
}

void HttpTask::complete(HttpResponse response)
{
    if (m_finished)
        return;
    auto keepAlive = shared_from_this();
    auto completion = finish();
    // Held in a local until the completion has returned.
    BusyToken busy = std::move(m_busy);
    if (completion)
        completion(response);
}

HttpTask::Completion HttpTask::finish()
{
    // Set before the hook runs, so a cancel() from inside it does nothing.
    m_finished = true;
    if (auto deadline = std::move(m_deadline))
        deadline->invalidate();
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    m_progress = nullptr;
    m_abort = nullptr;
    if (auto hook = std::move(m_finishedHook)) {
        m_finishedHook = nullptr;
        hook(m_id);
    }
    return completion;
}

// Unlike finish(), this clears the hook without calling it.
void HttpTask::abandon()
{
    m_finished = true;
    if (auto deadline = std::move(m_deadline))
        deadline->invalidate();
    m_completion = nullptr;
    m_progress = nullptr;
    m_abort = nullptr;
    m_finishedHook = nullptr;
    m_busy.end();
}

}
