#pragma once

#include "api/request/ApiValue.h"
#include "api/transport/HTTPError.h"
#include "platform/foundation/Json.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/api/ToastWatch.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <optional>
#include <string>
#include <vector>

namespace Fnd {
class RunLoop;
}

// A client environment on the virtual clock wired to a sandbox server on loopback: the
// platform hosts resolve to it, its test CA is trusted, its key and salt are configured, the
// endpoint is the sandbox's API host and the backup domains are b1 to b6 (https on the TLS
// port for b1 and b2, http for b3 to b6). A key window shows the toasts.
class TransportFixture : public testing::Test {
protected:
    // What ended one request.
    struct Outcome {
        int successes { 0 };
        int logins { 0 };
        int failures { 0 };
        Fnd::Json reply { Fnd::Json::missing() };
        std::optional<HTTPError> error;

        int calls() const { return successes + logins + failures; }
    };

    TransportFixture();
    ~TransportFixture() override;

    Fnd::RunLoop& loop();
    std::string apiEndpoint() const;
    std::string tlsRoot(const std::string& host) const;
    std::string httpRoot(const std::string& host) const;

    // A sandbox action answering with this body and content type (default: the platform's).
    void answer(const std::string& action, std::string body, std::string contentType = Sandbox::Reply::platformContentType);
    void answerOk(const std::string& action, const std::string& dataJson = "{}");

    // {"data": request text} of {"api": action} and the extra parameters.
    Fnd::Json body(const std::string& action, ApiParams extra = {}, bool withUser = false);
    // HTTP::post / postWithLogin recording into the outcome.
    void post(Outcome& outcome, const Fnd::Json& requestBody, int showStatus = 1);
    void postWithLogin(Outcome& outcome, const Fnd::Json& requestBody, int showStatus = 1);

    // Turns the loop until the request has ended and no transfer is left (a toast's fade may
    // still run, so run-until-idle would wait for it); gives up after 10 s of real time.
    void finish(const Outcome& outcome);
    // Turns the loop until `held` replies are held (real time), then moves the clock by `seconds`.
    void expireHeld(std::size_t held, double seconds);

    std::vector<Sandbox::RecordedRequest> requests() const { return server.requests(); }
    // The recorded requests of one kind, in order.
    std::vector<Sandbox::RecordedRequest> requestsOf(Sandbox::RecordedRequest::Kind kind) const;
    // The decoded API requests of one action.
    std::vector<Sandbox::RecordedRequest> actionRequests(const std::string& action) const;

    void logIn(int uid, const std::string& token, int isSpecial, const std::string& tgid);

    // The toasts on the key window.
    std::vector<std::string> toasts() const { return m_toasts->texts(); }
    void clearToasts() { m_toasts->clear(); }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    Sandbox::Server::Ports& ports { peer.ports };

private:
    std::unique_ptr<ToastWatch> m_toasts;
    std::set<std::pair<int, std::string>> m_sandboxSessions;
};
