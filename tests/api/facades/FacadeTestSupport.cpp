/*
 * Drives facade calls from start to end for the table tests and records what they did. Blocks
 * turns an Outcome into the three callbacks, send() runs a call to its end and returns the decoded
 * request, and checkRow() joins the two into the checks for one table row. The request log, the
 * action handlers and networkStates are shared by successive calls, so send() empties the log
 * first, and checkRow() clears the states and puts back the handler it replaced.
 */
#include "tests/api/facades/FacadeTestSupport.h"

#include "kernel/util/ProgressHUD.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/RunLoop.h"
#include "sandbox/Fault.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/support/RealWait.h"

#include <chrono>
#include <thread>

namespace {

// These keys are left out by ownKeys() whichever method was called. A field newly added to the
// common ones has to be listed here, or the exact key comparison in checkRow() fails.
const std::set<std::string>& facadeCommonKeys()
{
    static const std::set<std::string> keys {
        "api", "client_version", "client_type", "version", "device_id", "domain", "is_vip", "api_version",
        "app_type", "appid", "is_cn_ip", "client_id", "openudid", "tgid",
    };
    return keys;
}

const std::set<std::string>& facadeUserKeys()
{
    static const std::set<std::string> keys { "uid", "token", "is_special" };
    return keys;
}

}

FacadeCall::Success FacadeFixture::Blocks::success() const
{
    // Captures the Outcome itself rather than this, because Blocks is often a temporary that may
    // be gone before the reply comes. The Outcome has to outlive the request.
    return [&outcome = outcome](const Fnd::Json& reply) {
        ++outcome.successes;
        outcome.reply = reply;
    };
}

FacadeCall::Login FacadeFixture::Blocks::login() const
{
    return [&outcome = outcome](const Fnd::Json& reply) {
        ++outcome.logins;
        outcome.reply = reply;
    };
}

FacadeCall::Failure FacadeFixture::Blocks::failure() const
{
    return [&outcome = outcome](const HTTPError& error) {
        ++outcome.failures;
        outcome.error = error;
    };
}

FacadeFixture::FacadeFixture()
{
    m_observer = environment.env().get<Fnd::NotificationCenter>().addObserver(
        FacadeCall::networkTipNotification, nullptr, [this](const Fnd::Notification& notification) {
            networkStates.push_back(notification.userInfo[FacadeCall::networkTipStateKey].description());
            if (notification.object)
                ++networkStatePostsWithObject;
        });
}

FacadeFixture::~FacadeFixture()
{
    environment.env().get<Fnd::NotificationCenter>().removeObserver(m_observer);
}

std::optional<Sandbox::DecodedRequest> FacadeFixture::send(const std::string& action, const Call& call, Outcome& outcome)
{
    server.clearRequests();
    call(Blocks { outcome });
    finish(outcome);
    auto found = actionRequests(action);
    // Not fatal, since gtest's fatal assertions need a function that returns void; the size check
    // after the loop returns nullopt instead.
    EXPECT_EQ(found.size(), 1u) << "requests of " << action;
    for (auto& request : requests()) {
        // Looks at all recorded requests, not only those of the wanted action, so a stray API call
        // the sandbox could not decode fails as well. Records of other kinds are passed over.
        EXPECT_TRUE(request.kind != Sandbox::RecordedRequest::Kind::Api || request.decoded)
            << "refused by the sandbox: " << request.error;
    }
    if (found.size() != 1)
        return std::nullopt;
    return found.front().decoded;
}

void FacadeFixture::sendWithoutBlocks(const std::function<void()>& call)
{
    server.clearRequests();
    call();
    auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    for (;;) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the request did not end";
        bool ran = loop().runOnce();
        // Ends only when a turn ran nothing and no transfer is open. An idle turn alone is not
        // enough, because a reply may still be on its way.
        if (!ran && loop().busyCount(Fnd::BusyKind::Transfer) == 0)
            return;
        if (!ran)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FacadeFixture::settle()
{
    // Runs all 50 turns, as there is no event to wait for. An idle turn sleeps 1 ms, so a quiet
    // loop is watched for at least about 50 ms.
    for (int turn = 0; turn < 50; ++turn) {
        if (!loop().runOnce())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::set<std::string> FacadeFixture::ownKeys(const Sandbox::DecodedRequest& request)
{
    std::set<std::string> keys;
    for (auto& field : request.fields) {
        if (!facadeCommonKeys().contains(field.first) && !facadeUserKeys().contains(field.first))
            keys.insert(field.first);
    }
    return keys;
}

bool FacadeFixture::hasUserFields(const Sandbox::DecodedRequest& request)
{
    return request.has("uid") && request.has("token") && request.has("is_special");
}

void FacadeFixture::overrideAction(const std::string& action, const std::string& body)
{
    // Saved on the first override only, so a second one before restoreAction() does not replace
    // the original with the first override's answer. An action without a handler is saved too, as
    // an empty optional, which later leads to its removal.
    if (!m_saved.contains(action))
        m_saved.emplace(action, SavedHandler { server.handlers().find(action), server.handlers().isStandIn(action) });
    answer(action, body);
}

void FacadeFixture::restoreAction(const std::string& action)
{
    auto saved = m_saved.find(action);
    if (saved == m_saved.end())
        return;
    if (saved->second.handler && saved->second.standIn)
        server.handlers().addStandIn(action, *saved->second.handler);
    else if (saved->second.handler)
        server.handlers().add(action, *saved->second.handler);
    else
        server.handlers().remove(action);
    m_saved.erase(saved);
}

void FacadeFixture::refuseEverything()
{
    server.setFault(Sandbox::FaultRule { Sandbox::FaultKind::Refuse });
}

void FacadeFixture::checkRow(const Row& row)
{
    SCOPED_TRACE(row.method);
    TempData::setuserdata(nullptr);
    bool networkState = row.wrapper == FacadeCall::Wrapper::NetworkState || row.wrapper == FacadeCall::Wrapper::CleanedNetworkState;

    // The request as sent, and the answer reaching the success block.
    networkStates.clear();
    // The count runs on over earlier calls, so only the difference to this value says what the row
    // did.
    int shows = ProgressHUD::shared().showCount();
    Outcome outcome;
    auto request = send(row.action, row.call, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->action, row.action);
    EXPECT_EQ(ownKeys(*request), row.keys);
    EXPECT_EQ(hasUserFields(*request), row.withUser);
    if (row.withUser) {
        EXPECT_EQ(request->value("uid"), "0");
        EXPECT_EQ(request->value("token"), "");
        EXPECT_EQ(request->value("is_special"), "0");
    }
    EXPECT_EQ(ProgressHUD::shared().showCount() - shows, row.shown ? 1 : 0) << "busy indicator";
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(outcome.reply["state"], Fnd::Json("ok"));
    EXPECT_EQ(networkStates, networkState ? std::vector<std::string> { "1" } : std::vector<std::string> {});

    // A refused session: the login block on the login transport, the success block otherwise.
    overrideAction(row.action, R"({"state":"no_login","msg":"","data":null})");
    Outcome refused;
    send(row.action, row.call, refused);
    restoreAction(row.action);
    EXPECT_EQ(refused.calls(), 1);
    if (row.transport == FacadeTransport::PostWithLogin)
        EXPECT_EQ(refused.logins, 1) << "login block";
    else
        EXPECT_EQ(refused.successes, 1) << "success block";
    EXPECT_EQ(refused.reply["state"], Fnd::Json("no_login"));

    // The failure side of the network-state wrappers.
    if (networkState) {
        // Emptied first, since the successful call above already left a "1".
        networkStates.clear();
        refuseEverything();
        Outcome failed;
        // send() is not used here, as it expects the sandbox to have decoded one request of the
        // action.
        row.call(Blocks { failed });
        finish(failed);
        server.clearFaults();
        EXPECT_EQ(failed.failures, 1);
        EXPECT_EQ(networkStates, std::vector<std::string> { "0" });
    }
}
