/*
 * Points the client's configuration at the sandbox server and gives tests the tools to script
 * replies, send requests and read what arrived. A test registers an answer, builds a body, posts
 * it into an Outcome, then turns the main run loop until the callbacks have filled that Outcome
 * in. Requests recorded by the server are then filtered by kind or action. Held replies pair a
 * wait in real time with a jump of the virtual clock.
 */
#include "tests/api/TransportFixture.h"

#include "api/request/ApiFunc.h"
#include "api/transport/HTTP.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/support/RealWait.h"
#include "tests/support/TurnUntil.h"

#include <chrono>

TransportFixture::TransportFixture()
{
    auto& config = environment.env().get<Fnd::Config>();
    config.set("api.statsEndpoint", tlsRoot(Sandbox::Hosts::stats) + Sandbox::Hosts::statsPath);
    // The backup hosts and their words, as the sandbox gives them to a client process.
    const auto settings = server.clientSettings();
    config.set("api.backupHosts", settings["api.backupHosts"]);
    config.set("api.backupDomainWords", settings["api.backupDomainWords"]);

    TempData::setAppBaseURL(apiEndpoint());
    m_toasts = std::make_unique<ToastWatch>();

    // The reports are fire and forget; answer them so that no action goes unimplemented.
    for (const char* action : { "monitor_slow_response", "click_track" }) {
        // A handler the sandbox already has for the action is kept.
        if (!server.handlers().find(action))
            answerOk(action);
    }
}

TransportFixture::~TransportFixture()
{
    // Held replies are let go before the server is stopped, so none is still waiting at that
    // point.
    server.releaseHeld();
    server.stop();
}

Fnd::RunLoop& TransportFixture::loop()
{
    return Fnd::RunLoop::main();
}

std::string TransportFixture::tlsRoot(const std::string& host) const { return peer.tlsRoot(host); }

std::string TransportFixture::httpRoot(const std::string& host) const
{
    return "http://" + host + ":" + std::to_string(ports.http);
}

std::string TransportFixture::apiEndpoint() const { return peer.apiURL(); }

void TransportFixture::answer(const std::string& action, std::string body, std::string contentType)
{
    // The body and content type are captured by value, because the handler runs after this call
    // has returned.
    server.handlers().add(action, [body, contentType](Sandbox::HandlerContext&) {
        Sandbox::Reply reply = Sandbox::Reply::json(body);
        reply.contentType = contentType;
        return reply;
    });
}

void TransportFixture::answerOk(const std::string& action, const std::string& dataJson)
{
    server.handlers().add(action, [dataJson](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(dataJson); });
}

Fnd::Json TransportFixture::body(const std::string& action, ApiParams extra, bool withUser)
{
    // The action is written last and wins over an "api" entry among the extra parameters.
    extra.insert_or_assign("api", ApiValue(action));
    std::string text = withUser ? ApiFunc::dicTurnToAryWithUser(extra) : ApiFunc::dicTurnToAry(extra);
    return Fnd::Json::object({ { "data", text } });
}

void TransportFixture::post(Outcome& outcome, const Fnd::Json& requestBody, int showStatus)
{
    // The callbacks keep a reference to the outcome and run later from the loop, so the outcome
    // must outlive the request. Counting calls instead of setting a flag lets a test notice a
    // block that ran twice.
    HTTP::post(
        requestBody, showStatus,
        [&outcome](const Fnd::Json& reply) {
            ++outcome.successes;
            outcome.reply = reply;
        },
        [&outcome](const HTTPError& error) {
            ++outcome.failures;
            outcome.error = error;
        });
}

void TransportFixture::postWithLogin(Outcome& outcome, const Fnd::Json& requestBody, int showStatus)
{
    HTTP::postWithLogin(
        requestBody, showStatus,
        [&outcome](const Fnd::Json& reply) {
            ++outcome.successes;
            outcome.reply = reply;
        },
        [&outcome](const Fnd::Json& reply) {
            ++outcome.logins;
            outcome.reply = reply;
        },
        [&outcome](const HTTPError& error) {
            ++outcome.failures;
            outcome.error = error;
        });
}

void TransportFixture::finish(const Outcome& outcome)
{
    // A callback alone is not enough: transfers still under way, such as a report sent after the
    // reply, must end too. On a timeout the assertion leaves just this helper, and the test goes
    // on to its own checks.
    ASSERT_TRUE(TestSupport::turnUntil(
        [&] { return outcome.calls() > 0 && loop().busyCount(Fnd::BusyKind::Transfer) == 0; }, "the request's end"));
}

void TransportFixture::expireHeld(std::size_t held, double seconds)
{
    // Completions that arrive from the network need the loop to turn in the meantime.
    auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    // Short waits of 5 ms alternate with turns of the loop, so the client can move on to its next
    // request while the server is being watched. The limit uses the steady clock because the
    // loop's own time is virtual.
    while (!server.waitForHeld(held, std::chrono::milliseconds(5))) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "waiting for " << held << " held replies";
        loop().runOnce();
    }
    // The clock moves after the replies are known to be held, so the jump counts against requests
    // that are already waiting.
    loop().advance(seconds);
}

std::vector<Sandbox::RecordedRequest> TransportFixture::requestsOf(Sandbox::RecordedRequest::Kind kind) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (auto& request : server.requests()) {
        if (request.kind == kind)
            found.push_back(request);
    }
    return found;
}

std::vector<Sandbox::RecordedRequest> TransportFixture::actionRequests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (auto& request : server.requests()) {
        // Requests without a decoded form are passed over, which also keeps the dereference valid.
        if (request.decoded && request.decoded->action == action)
            found.push_back(request);
    }
    return found;
}

void TransportFixture::logIn(int uid, const std::string& token, int isSpecial, const std::string& tgid)
{
    auto user = UserModel::modelWithDict(Fnd::Json::object({
        { "uid", uid },
        { "token", token },
        { "is_special", isSpecial },
        { "tgid", tgid },
    }));
    TempData::setuserdata(user);
    // The sandbox knows the made-up session, so login-aware actions answer it.
    if (!token.empty() && m_sandboxSessions.emplace(uid, token).second)
        Sandbox::AccountActions::addSession(server, uid, token);
}
