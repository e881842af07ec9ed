#pragma once

#include "platform/foundation/BusyToken.h"
#include "platform/foundation/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Fnd {

class Timer;

// A request in flight of HttpClient, and the handle to cancel it. Its completion runs
// exactly once, on the main run loop, unless the client goes away first (the Environment
// ends): then it is dropped unrun. While in flight it keeps the run loop busy. Main thread.
class HttpTask : public std::enable_shared_from_this<HttpTask> {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpTask(std::uint64_t id, Completion completion);
    ~HttpTask();
    HttpTask(const HttpTask&) = delete;
    HttpTask& operator=(const HttpTask&) = delete;

    std::uint64_t id() const { return m_id; }
    bool isFinished() const { return m_finished; }

    // Aborts the transfer; the completion runs on a later turn with HttpError::Cancelled.
    // Does nothing once the request has finished.
    void cancel();

private:
    friend class HttpClient;

    // The request ends with `response`: the completion runs now.
    void complete(HttpResponse response);
    // Marks the request finished and takes what its completion needs; the caller runs it.
    Completion finish();
    // The client goes away: drops the completion unrun and releases the run loop.
    void abandon();

    std::uint64_t m_id;
    Completion m_completion;
    bool m_finished { false };
    BusyToken m_busy;
    std::shared_ptr<Timer> m_deadline;
    // Tells the worker to drop the transfer; set by the client.
    std::function<void(std::uint64_t)> m_abort;
    // Tells the client the task is over; set by the client.
    std::function<void(std::uint64_t)> m_finishedHook;
    std::function<void(double)> m_progress;
};

}
