#pragma once

#include "platform/foundation/Log.h"
#include "platform/services/CallRecord.h"
#include "platform/services/Outcome.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fnd {
class Environment;
class RunLoop;
}

namespace Svc {

class ServiceLog;

// The common part of every stand-in of an outside client: it records each call in the
// shared ServiceLog and answers requests as it was told: the outcome configured for the
// operation (else the default outcome, success), or the answerer's choice when an answerer is
// set (the demo's chooser). Answers always arrive on a later turn of the main run loop, after
// the outcome's delay, and at most once per request. Each call is also a log line at
// `callLevel` (debug for a service the client calls all the time).
class ServiceStandIn {
public:
    using Reply = std::function<void(Outcome)>;
    // Given the request and a reply function to call once, now or later.
    using Answerer = std::function<void(const CallRecord& request, Reply reply)>;

    ServiceStandIn(Fnd::Environment&, std::string service, Fnd::LogLevel callLevel = Fnd::LogLevel::info);
    virtual ~ServiceStandIn();
    ServiceStandIn(const ServiceStandIn&) = delete;
    ServiceStandIn& operator=(const ServiceStandIn&) = delete;

    // --- What the client asked (this service's calls still in the shared log, in order).
    std::vector<CallRecord> calls() const;
    int callCount(std::string_view name) const;
    // The latest call of that name (any name when empty); an empty record when none.
    CallRecord lastCall(std::string_view name = {}) const;

    // --- How it answers.
    void setOutcome(Outcome outcome) { m_defaultOutcome = std::move(outcome); }
    void setOutcome(const std::string& operation, Outcome outcome) { m_outcomes[operation] = std::move(outcome); }
    Outcome outcomeFor(std::string_view operation) const;
    void setAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }
    // Back to success for everything, without an answerer.
    void resetAnswers();

protected:
    CallRecord record(std::string name, Fnd::Json arguments = Fnd::Json::object());
    // Answers `request`: `deliver` runs on a later loop turn with the chosen outcome.
    void answer(const CallRecord& request, std::function<void(const Outcome&)> deliver);
    // Runs `block` on a later loop turn, after `delay` seconds.
    void later(double delay, std::function<void()> block);
    Fnd::Environment& environment() { return m_environment; }

private:
    Fnd::Environment& m_environment;
    ServiceLog& m_log;
    Fnd::RunLoop& m_runLoop;
    std::string m_service;
    Fnd::LogLevel m_callLevel;
    Outcome m_defaultOutcome;
    std::map<std::string, Outcome, std::less<>> m_outcomes;
    Answerer m_answerer;
    // Expires with the stand-in, so an answer due after the environment ends is dropped.
    std::shared_ptr<int> m_alive { std::make_shared<int>(0) };
};

}
