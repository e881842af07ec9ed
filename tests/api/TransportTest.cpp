/*
 * Drives HTTP::post and HTTP::postWithLogin against the sandbox and checks both ends: what the
 * server decoded and which callback the caller got. The tests cover the fields of a request, the
 * shapes of replies, the end of a session, the busy indicator and the move to a backup domain
 * after a failure. Most follow one path: script an answer or a fault, post, turn the loop, then
 * compare the Outcome with the recorded requests. Where a toast may still be fading, finish stands
 * in for runUntilIdle.
 */
#include "api/request/ApiFunc.h"
#include "api/transport/AFAppDotNetAPIClient.h"
#include "kernel/util/ProgressHUD.h"
#include "api/transport/HTTP.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "sandbox/Fault.h"
#include "tests/api/TransportFixture.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestHttpsServer.h"

#include <gtest/gtest.h>

namespace {

using Sandbox::FaultKind;
using Sandbox::Hosts;
using Sandbox::RecordedRequest;

// Names in the order the decoded request yields them. Comparing the whole list catches an
// additional, absent or misplaced field, which checks of single values would not.
std::vector<std::string> transportKeysOf(const Sandbox::DecodedRequest& request)
{
    std::vector<std::string> keys;
    for (auto& field : request.fields)
        keys.push_back(field.first);
    return keys;
}

class TransportTest : public TransportFixture { };

TEST_F(TransportTest, LoggedOutPostArrivesSignedWithTheCommonFieldsAndTheHeadPairQuery)
{
    answerOk("transport_probe", R"({"n":1})");
    Outcome outcome;
    // The space, plus and slash in the note are the characters that break when form or Base64
    // escaping is wrong, so the value must come back unchanged.
    post(outcome, body("transport_probe", { { "note", "a b+c/d" } }));
    ASSERT_TRUE(loop().runUntilIdle());

    ASSERT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(outcome.reply, Fnd::Json::parse(R"({"state":"ok","msg":"","data":{"n":1}})"));

    auto sent = actionRequests("transport_probe");
    // When the action did not arrive, the message shows the error of the last recorded request,
    // which tells a decoding failure from a request that was not sent.
    ASSERT_EQ(sent.size(), 1u) << (requests().empty() ? "" : requests().back().error);
    const auto& request = sent[0];
    EXPECT_TRUE(request.tls);
    EXPECT_EQ(request.host, Hosts::api);
    EXPECT_EQ(request.path, Hosts::apiPath);
    EXPECT_EQ(request.urlQuery, "api_version=40");
    // Comparing from position 0 checks the prefix, so a charset after the media type is allowed.
    EXPECT_EQ(request.contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << request.contentType;
    EXPECT_FALSE(request.decoded->keyFromEarlierRequest);
    EXPECT_EQ(transportKeysOf(*request.decoded),
        (std::vector<std::string> { "api", "api_version", "app_type", "appid", "client_id", "client_type", "client_version",
            "is_cn_ip", "is_vip", "note", "openudid", "tgid", "version" }));
    EXPECT_EQ(request.decoded->value("note"), "a b+c/d");
    EXPECT_EQ(request.decoded->value("client_id"), "0");
    EXPECT_EQ(request.decoded->value("tgid"), "999");
    EXPECT_EQ(request.decoded->value("client_version"), "15.0");
    EXPECT_EQ(request.decoded->value("version"), "100");
    EXPECT_EQ(request.decoded->value("is_cn_ip"), "1");
}

TEST_F(TransportTest, LoggedInPostCarriesTheUserAndTheStoredDomainAndClientId)
{
    answerOk("transport_user");
    // The token holds a slash and a plus to test escaping. Its "77" must replace the tgid "999"
    // that the logged-out request carries.
    logIn(4242, "tok/en+1", 1, "77");
    Fnd::UserDefaults::standard().setString(HTTP::baseCentralURLKey, "b1");
    // A stored empty string differs from no stored value: it is sent as "", while the logged-out
    // test, which stores nothing, expects "0".
    Fnd::UserDefaults::standard().setString("clientId", "");
    Outcome outcome;
    postWithLogin(outcome, body("transport_user", {}, true));
    ASSERT_TRUE(loop().runUntilIdle());
    ASSERT_EQ(outcome.successes, 1);

    auto sent = actionRequests("transport_user");
    ASSERT_EQ(sent.size(), 1u) << (requests().empty() ? "" : requests().back().error);
    const auto& decoded = *sent[0].decoded;
    EXPECT_EQ(transportKeysOf(decoded),
        (std::vector<std::string> { "api", "api_version", "app_type", "appid", "client_id", "client_type", "client_version",
            "domain", "is_cn_ip", "is_special", "is_vip", "openudid", "tgid", "token", "uid", "version" }));
    EXPECT_EQ(decoded.value("uid"), "4242");
    EXPECT_EQ(decoded.value("token"), "tok/en+1");
    EXPECT_EQ(decoded.value("is_special"), "1");
    EXPECT_EQ(decoded.value("tgid"), "77");
    EXPECT_EQ(decoded.value("domain"), "b1");
    EXPECT_EQ(decoded.value("client_id"), "");
    EXPECT_TRUE(TempData::getuserdata());
}

// The session key stays the same for the whole process, so equal queries encrypt to equal data.
// The key token differs each time because RSA PKCS#1 v1.5 padding is random, even though both
// tokens wrap the same key.
TEST_F(TransportTest, OneProcessSendsTheSameDataForTheSameQueryUnderOneKeyWithFreshKeyTokens)
{
    answerOk("transport_twice");
    Fnd::Json first = body("transport_twice", { { "k", 1 } });
    Fnd::Json second = body("transport_twice", { { "k", 1 } });
    EXPECT_EQ(first, second);
    auto formA = HTTP::encryptedForm(HTTP::splitRequestText(first).second);
    auto formB = HTTP::encryptedForm(HTTP::splitRequestText(second).second);
    EXPECT_EQ(formA[0], formB[0]);
    EXPECT_EQ(formA[1].first, "aeskey_token");
    // The token is Base64 applied twice to the RSA output: 256 bytes become 344 characters, and
    // those become 460.
    EXPECT_EQ(formA[1].second.size(), 460u);
    EXPECT_NE(formA[1].second, formB[1].second);

    Outcome one;
    Outcome two;
    post(one, first);
    post(two, second);
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(one.successes + two.successes, 2);
    auto sent = actionRequests("transport_twice");
    ASSERT_EQ(sent.size(), 2u);
    // The server recovers the key from the request, so equality here shows that the token really
    // carries the client's session key.
    EXPECT_EQ(sent[0].decoded->sessionKey, ApiFunc::sessionKey());
    EXPECT_EQ(sent[1].decoded->sessionKey, ApiFunc::sessionKey());
    EXPECT_EQ(sent[0].decoded->query, sent[1].decoded->query);
}

TEST_F(TransportTest, RepliesReachTheCallerByTheirShape)
{
    // Accepted shapes go to success, cleaned; the rest fail here and on the backup domain
    // (the same action answers the same), so the caller gets failure and one toast.
    struct Case {
        const char* what;
        std::string replyBody;
        std::string contentType;
        std::optional<std::string> cleaned; // nothing: failure
        // Read for failing rows alone, where cleaned is empty. Rows that succeed leave the
        // default, which is not compared.
        HTTPError::Reason reason { HTTPError::Reason::Transport };
    };
    // Near misses sit side by side. One space counts as an empty reply but two do not, and
    // "<null>" and "(null)" are blanked like a real null while the text "null" is kept.
    // "text/html" is accepted although "application/json" is refused.
    const std::vector<Case> cases {
        { "empty body", "", Sandbox::Reply::platformContentType, "null" },
        { "a single space", " ", Sandbox::Reply::platformContentType, "null" },
        { "a list", R"([null,"<null>",1])", Sandbox::Reply::platformContentType, R"(["","",1])" },
        { "nulls at any depth", R"j({"state":"ok","data":{"a":null,"b":"<null>","c":"(null)","d":[null,"x"],"e":3,"f":"null"}})j",
            "text/html", R"({"state":"ok","data":{"a":"","b":"","c":"","d":["","x"],"e":3,"f":"null"}})" },
        { "a JSON number", "5", Sandbox::Reply::platformContentType, std::nullopt, HTTPError::Reason::NotJson },
        { "not JSON", "<html>busy</html>", Sandbox::Reply::platformContentType, std::nullopt, HTTPError::Reason::NotJson },
        { "two spaces", "  ", Sandbox::Reply::platformContentType, std::nullopt, HTTPError::Reason::NotJson },
        { "application/json", R"({"state":"ok"})", "application/json", std::nullopt, HTTPError::Reason::ContentType },
        { "text/plain", R"({"state":"ok"})", "text/plain", std::nullopt, HTTPError::Reason::ContentType },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // The rows share one fixture, so the requests and toasts of the previous row are removed
        // before the counts below are taken.
        server.clearRequests();
        clearToasts();
        answer("transport_shape", item.replyBody, item.contentType);
        Outcome outcome;
        post(outcome, body("transport_shape"));
        // Failing rows put up a toast, and waiting for an idle loop would also wait for its fade.
        finish(outcome);
        EXPECT_EQ(outcome.calls(), 1);
        if (item.cleaned) {
            ASSERT_EQ(outcome.successes, 1);
            // "null" in the table stands for a reply that reaches the caller as missing, so it is
            // checked with isMissing and not parsed as JSON.
            if (*item.cleaned == "null") {
                EXPECT_TRUE(outcome.reply.isMissing()) << outcome.reply.dump();
            } else {
                EXPECT_EQ(outcome.reply, Fnd::Json::parse(*item.cleaned)) << outcome.reply.dump();
            }
            EXPECT_TRUE(toasts().empty());
            EXPECT_TRUE(requestsOf(RecordedRequest::Kind::Probe).empty());
        } else {
            ASSERT_EQ(outcome.failures, 1);
            EXPECT_EQ(outcome.error->reason, item.reason);
            EXPECT_EQ(toasts(), std::vector<std::string> { HTTP::networkFailureMessage });
            // One probe finds the first backup domain, then the action is sent again there. That
            // makes two action requests: the first try and the repeat.
            EXPECT_EQ(requestsOf(RecordedRequest::Kind::Probe).size(), 1u);
            EXPECT_EQ(actionRequests("transport_shape").size(), 2u);
        }
    }
}

TEST_F(TransportTest, NoLoginClearsTheUserOnlyOnTheLoginAwareTransport)
{
    answer("transport_session", R"({"state":"no_login","msg":"gone","data":null})");
    logIn(7, "t", 0, "");

    Outcome plain;
    post(plain, body("transport_session", {}, true));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(plain.successes, 1);
    EXPECT_EQ(plain.calls(), 1);
    // The reply is cleaned on its way to success, so the null data arrives as an empty string.
    EXPECT_EQ(plain.reply["data"], Fnd::Json(""));
    EXPECT_TRUE(TempData::getuserdata()) << "the plain transport leaves the user to the screen";

    Outcome aware;
    // Takes the user as it stands inside the login block. Looking after the loop has run could not
    // tell whether the user was cleared before or after the block. This is also why HTTP is called
    // directly here and not through the fixture's helper.
    std::shared_ptr<UserModel> userSeenByLogin;
    HTTP::postWithLogin(
        body("transport_session", {}, true), 1, [&](const Fnd::Json&) { ++aware.successes; },
        [&](const Fnd::Json& reply) {
            ++aware.logins;
            aware.reply = reply;
            userSeenByLogin = TempData::getuserdata();
        },
        [&](const HTTPError&) { ++aware.failures; });
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(aware.logins, 1);
    EXPECT_EQ(aware.calls(), 1);
    EXPECT_EQ(aware.reply["msg"], Fnd::Json("gone"));
    EXPECT_FALSE(userSeenByLogin) << "the user is cleared before the login block runs";
    EXPECT_FALSE(TempData::getuserdata());
}

TEST_F(TransportTest, NoLoginAfterTheFailOverAlsoCallsTheLoginBlock)
{
    answer("transport_session", R"({"state":"no_login"})");
    // The fault has a count of 1, so it spoils the first reply from the API host and leaves the
    // repeat on the backup domain alone. The "no_login" answer therefore comes from the second
    // host.
    server.setFault({ FaultKind::WrongContentType, Hosts::api, "", "", 1 });
    logIn(7, "t", 0, "");
    Outcome outcome;
    postWithLogin(outcome, body("transport_session", {}, true));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(outcome.logins, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_FALSE(TempData::getuserdata());
    auto sent = actionRequests("transport_session");
    // The spoiled request is recorded as well: the server had decoded it, and it was the reply
    // that the client turned down.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].host, Hosts::backup(1));
}

TEST_F(TransportTest, BusyIndicatorShowsOnlyWhenAskedAndEveryEndDismissesIt)
{
    answerOk("transport_busy");
    auto& busy = ProgressHUD::shared();

    Outcome shown;
    // A status of 0 asks for the indicator; 1 keeps the request silent.
    post(shown, body("transport_busy"), 0);
    EXPECT_TRUE(busy.isVisible());
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_FALSE(busy.isVisible());

    // A silent request that ends while the indicator is up takes it down too.
    busy.show();
    Outcome silent;
    post(silent, body("transport_busy"), 1);
    // Two shows so far: one by the first request and one by the direct call above. The silent
    // request has added none.
    EXPECT_EQ(busy.showCount(), 2);
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_FALSE(busy.isVisible());
    // One dismissal for each of the two ended requests, although the second had not put the
    // indicator up itself.
    EXPECT_EQ(busy.dismissCount(), 2);

    // The failure path dismisses before the failure block.
    server.setFault({ FaultKind::Refuse, "", "", "", -1 });
    // Starts as true so that a failure block that does not run also fails the check below.
    bool visibleInFailure = true;
    Outcome failed;
    HTTP::post(body("transport_busy"), 0, [](const Fnd::Json&) {}, [&](const HTTPError&) {
        ++failed.failures;
        visibleInFailure = busy.isVisible();
    });
    finish(failed);
    EXPECT_EQ(failed.failures, 1);
    EXPECT_FALSE(visibleInFailure);
}

TEST_F(TransportTest, ServerWithAnUntrustedCertificateIsRefused)
{
    TestSupport::TestHttpsServer rogue(TestSupport::TestHttpsServer::Certificate::Untrusted);
    // The API host name now leads to the rogue server, and the base URL carries its port. The name
    // is the expected one, so the certificate is what must stop the connection.
    Fnd::HttpClient::shared().addResolveOverride(rogue.resolveEntry("api.zentho.test"));
    TempData::setAppBaseURL(rogue.url("api.zentho.test", HTTP::endpointPath));
    answerOk("transport_tls");

    Outcome outcome;
    post(outcome, body("transport_tls"));
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(rogue.requestCount(), 0) << "nothing was sent past the refused handshake";
    // The refusal is a failure like any other: the backup domain answers in its place.
    EXPECT_EQ(outcome.successes, 1);
    // These are the sandbox's own records, so the single entry is the repeat on the first backup
    // domain.
    auto sent = actionRequests("transport_tls");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].host, Hosts::backup(1));
}

TEST_F(TransportTest, ScreensCanCancelRequestsInFlightWhichThenFailOver)
{
    answerOk("transport_cancel");
    // One reply is held on the API host. The repeat after the cancel goes to another host and is
    // answered at once.
    server.setFault({ FaultKind::Hold, Hosts::api, "", "", 1 });
    Outcome outcome;
    post(outcome, body("transport_cancel"));
    // Without this wait the cancel could come before the request had reached the server, and the
    // test would not cover a request in flight.
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(AFAppDotNetAPIClient::sharedClient().runningCount(), 1);
    AFAppDotNetAPIClient::sharedClient().cancelAllRequests();
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(AFAppDotNetAPIClient::sharedClient().runningCount(), 0);
    auto probes = requestsOf(RecordedRequest::Kind::Probe);
    // A cancelled request is treated like a failed one: one probe goes to the first backup domain
    // and the caller still gets success.
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].host, Hosts::backup(1));
}

}
