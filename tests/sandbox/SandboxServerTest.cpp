/*
 * Exercises a sandbox server running inside the test process, through real HTTP, TLS and WebSocket
 * connections. The fixture starts a new server for each test and hands its public key and salt to
 * the protocol writer, which builds signed and encrypted forms. A test then registers handlers by
 * action name or sets fault rules, sends requests, and compares both the answer and the server's
 * own record of the request. The server has to be started before an endpoint is built, since the
 * ports come from start().
 */
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/sandbox/ProtocolWriter.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <future>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Sandbox::FaultKind;
using Sandbox::Hosts;
using Sandbox::RecordedRequest;
using SandboxTesting::Endpoint;
using SandboxTesting::HttpResult;

constexpr const char* formType = "application/x-www-form-urlencoded; charset=utf-8";

// GoogleTest builds a new fixture object for each test, so handlers, fault rules and recorded
// requests do not carry over from one test to the next.
class SandboxServer : public testing::Test {
protected:
    void SetUp() override
    {
        Sandbox::Server::Options options;
        options.folder = TestSupport::sourceDir() / "sandbox";
        m_ports = m_server.start(options);
        m_writer.publicKeyBase64 = m_server.publicKeyBase64();
        m_writer.salt = m_server.salt();
    }

    // All host names lead to the same server, because only the port selects where to connect. Over
    // TLS the name must also be one that the certificate covers, or the client fails the request.
    Endpoint tls(const std::string& host) const { return { m_ports.tls, host, true }; }
    Endpoint plain(const std::string& host) const { return { m_ports.http, host, false }; }

    HttpResult post(const Endpoint& endpoint, const std::string& target, const std::string& body,
        const std::string& contentType = formType)
    {
        // httpPost takes the content type before the body, the reverse of this helper. Both are
        // strings, so swapping them would still compile.
        return SandboxTesting::httpPost(endpoint, target, contentType, body, m_server.caFile());
    }
    // A signed and encrypted request for `query`, sent with the head pair in the URL.
    HttpResult postQuery(const std::string& query, const std::string& host = Hosts::api)
    {
        // The URL query has to match the head pair of the signed query, so a query passed here
        // must contain api_version=40.
        return post(tls(host), std::string(Hosts::apiPath) + "?api_version=40", m_writer.form(query));
    }
    void answerWithOk(const std::string& action)
    {
        // Adding an action that already has a handler puts this one in its place. The tests
        // recognise its answer by the data {"n":1}.
        m_server.handlers().add(action, [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"n":1})"); });
    }
    RecordedRequest lastRequest() const
    {
        auto all = m_server.requests();
        // back() on an empty vector is undefined, so a server without requests yields a default
        // record, and the checks on it fail normally.
        return all.empty() ? RecordedRequest() : all.back();
    }

    Sandbox::Server m_server;
    Sandbox::Server::Ports m_ports;
    SandboxTesting::ProtocolWriter m_writer;
};

TEST_F(SandboxServer, AnswersTheProbeOnEveryBackupHostAndStopsCleanly)
{
    EXPECT_NE(m_ports.tls, 0);
    EXPECT_NE(m_ports.http, 0);
    EXPECT_NE(m_ports.tls, m_ports.http);
    for (int number = 1; number <= 6; ++number) {
        // TLS goes first for each host, so request 0 is b1 over TLS and request 1 is b1 over plain
        // HTTP. Six hosts with two transports each give the 12 records expected below.
        for (bool secure : { true, false }) {
            auto host = Hosts::backup(number);
            auto result = post(secure ? tls(host) : plain(host), Hosts::probePath, "", "");
            ASSERT_FALSE(result.failed) << host << " " << result.error;
            EXPECT_EQ(result.status, 200) << host;
            EXPECT_EQ(result.contentType, "text/html; charset=utf-8") << host;
            EXPECT_EQ(result.body, "") << host;
        }
    }
    auto requests = m_server.requests();
    ASSERT_EQ(requests.size(), 12u);
    EXPECT_EQ(requests[0].kind, RecordedRequest::Kind::Probe);
    EXPECT_EQ(requests[0].host, "b1.sandbox.test");
    EXPECT_TRUE(requests[0].tls);
    EXPECT_FALSE(requests[1].tls);

    // The certificate names every host; a name outside it fails the client's host check.
    EXPECT_FALSE(post(tls(Hosts::foreign), "/nothing", "").failed);
    // This request fails in the client, at the certificate's host check, although the port is open
    // and the server is running.
    EXPECT_TRUE(post(tls("unknown.example.org"), Hosts::probePath, "").failed);

    m_server.stop();
    EXPECT_FALSE(m_server.isRunning());
    EXPECT_TRUE(post(tls(Hosts::backup(1)), Hosts::probePath, "").failed);
    m_server.stop(); // a second stop does nothing

    auto again = m_server.start(Sandbox::Server::Options { .folder = TestSupport::sourceDir() / "sandbox" });
    // tls() and plain() read m_ports, so the ports of the new run must be stored before the next
    // request. The restart also begins with an empty request list.
    m_ports = again;
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_EQ(post(tls(Hosts::backup(2)), Hosts::probePath, "").status, 200);
}

TEST_F(SandboxServer, DecodesAHandBuiltRequestAndDispatchesItsAction)
{
    // The handler fills these before its reply goes out, so they are read only after postQuery has
    // returned.
    std::optional<Sandbox::DecodedRequest> seen;
    std::string seenHost;
    m_server.handlers().add("init", [&](Sandbox::HandlerContext& context) {
        seen = context.request;
        seenHost = context.host;
        return Sandbox::Reply::ok(R"({"config":[]})", "fine");
    });
    // Written out by hand so that the decoder is checked against fixed text. Keys are in ascending
    // order with runs of digits compared as numbers, which puts k2 before k10. Values use
    // upper-case escapes, so "a%20b%2Bc%2Fd" must arrive as "a b+c/d".
    std::string query = "api=init&api_version=40&app_type=200&appid=1&client_id=0&client_type=2"
                        "&client_version=12.0&domain=b1&is_cn_ip=1&is_special=0&is_vip=0&k2=x&k10=y"
                        "&nick=%E4%B8%AD&note=a%20b%2Bc%2Fd&openudid=&tgid=1001&token=&uid=0&version=1";
    auto result = postQuery(query);
    ASSERT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(result.body, R"({"state":"ok","msg":"fine","data":{"config":[]}})");

    ASSERT_TRUE(seen);
    EXPECT_EQ(seenHost, "api.sandbox.test");
    EXPECT_EQ(seen->action, "init");
    EXPECT_EQ(seen->value("note"), "a b+c/d");
    EXPECT_EQ(seen->value("nick"), "中");
    // A field sent without a value is still a field: has() is true and value() is empty. The 20
    // fields counted below include the empty openudid and token.
    EXPECT_TRUE(seen->has("token"));
    EXPECT_EQ(seen->value("token"), "");
    EXPECT_EQ(seen->headPair, "api_version=40");
    EXPECT_EQ(seen->sessionKey, m_writer.sessionKey);
    EXPECT_EQ(seen->query, query);
    EXPECT_EQ(seen->fields.size(), 20u);
    EXPECT_EQ(seen->fields.front().first, "api");
    EXPECT_EQ(seen->fields.back().first, "version");

    auto recorded = lastRequest();
    EXPECT_EQ(recorded.kind, RecordedRequest::Kind::Api);
    EXPECT_EQ(recorded.action(), "init");
    EXPECT_EQ(recorded.urlQuery, "api_version=40");
    EXPECT_EQ(recorded.error, "");
    TestSupport::expectRealFlow(m_server);

    // The fail-over resend carries no URL query, over plain HTTP on a backup host.
    auto resend = post(plain(Hosts::backup(4)), Hosts::apiPath, m_writer.form(query));
    EXPECT_EQ(resend.status, 200);
    EXPECT_EQ(lastRequest().host, "b4.sandbox.test");
    EXPECT_EQ(lastRequest().action(), "init");
}

TEST_F(SandboxServer, RefusesFaultyRequestsWithAClearError)
{
    auto common = SandboxTesting::commonQuery("init");
    // Edits one place of a valid query. `from` must occur in it, because replace() throws when
    // find() returns npos. A leading & ties the match to a whole key: "&version=1" cannot match
    // inside client_version.
    auto replaced = [&](std::string from, std::string to) {
        auto query = common;
        query.replace(query.find(from), from.size(), to);
        return query;
    };
    // Joins any data with any token, so that a case can break one of them while the other stays
    // valid.
    auto formOf = [&](const std::string& data, const std::string& token) {
        return SandboxTesting::ProtocolWriter::formBody({ { "data", data }, { "aeskey_token", token } });
    };
    // The copies keep the right public key and differ in one value each. A wrong salt gets past
    // the key token and fails at the signature; a session key of one repeated letter is already
    // refused at the token.
    SandboxTesting::ProtocolWriter otherSalt = m_writer;
    otherSalt.salt = std::string(32, 'S');
    SandboxTesting::ProtocolWriter repeatedKey = m_writer;
    repeatedKey.sessionKey = "AAAAAAAAAAAAAAAA";
    using B64 = SandboxTesting::ProtocolWriter;

    // Each case breaks one rule and names the exact message expected. Where the query itself is
    // edited, m_writer.form signs the edited text, so the request passes the signature check and
    // reaches the rule under test. For example, "k10=a&k2=b" is correctly signed but refused,
    // because 2 comes before 10. contentType is last and has a default, so only the case about the
    // content type has to give it.
    struct Case {
        const char* name;
        std::string body;
        std::string urlQuery;
        std::string error;
        std::string contentType = formType;
    } cases[] = {
        { "bad signature", formOf(m_writer.data(common + "&sign=" + std::string(32, '0')), m_writer.token()),
            "api_version=40", "sandbox: bad signature" },
        { "lower-case signature",
            formOf(m_writer.data(common + "&sign=" + [&] {
                // The signature is the upper-case MD5 of the query followed by the salt. Here the
                // digest is right and only its letter case is wrong, which the server must refuse
                // too.
                auto sign = B64::md5Upper(common + m_writer.salt);
                std::transform(sign.begin(), sign.end(), sign.begin(), ::tolower);
                return sign;
            }()),
                m_writer.token()),
            "api_version=40", "sandbox: bad signature" },
        { "other salt", otherSalt.form(common), "api_version=40", "sandbox: bad signature" },
        { "no signature", formOf(m_writer.data(common), m_writer.token()), "api_version=40",
            "sandbox: the signed query has no sign" },
        { "keys out of order", m_writer.form(replaced("api=init&api_version=40", "api_version=40&api=init")),
            "api_version=40", "sandbox: keys out of order: api after api_version" },
        { "digits compared as text", m_writer.form(replaced("&client_id=0", "&client_id=0&k10=a&k2=b")),
            "api_version=40", "sandbox: keys out of order: k2 after k10" },
        { "key sent twice", m_writer.form(replaced("&tgid=1001", "&tgid=1001&tgid=1001")), "api_version=40",
            "sandbox: keys out of order: tgid after tgid" },
        { "lower-case escape", m_writer.form(replaced("&openudid=", "&note=a%2fb&openudid=")), "api_version=40",
            "sandbox: value of note holds a lower-case escape" },
        { "unencoded slash", m_writer.form(replaced("&openudid=", "&note=a/b&openudid=")), "api_version=40",
            "sandbox: value of note holds an unencoded character" },
        { "escaped letter", m_writer.form(replaced("&openudid=", "&note=%41&openudid=")), "api_version=40",
            "sandbox: value of note escapes an unreserved character" },
        { "not UTF-8", m_writer.form(replaced("&openudid=", "&note=%FF&openudid=")), "api_version=40",
            "sandbox: value of note is not UTF-8" },
        { "garbage data", formOf("garbage!!", m_writer.token()), "api_version=40",
            "sandbox: data is not Base64 of Base64" },
        { "data under another key", formOf(B64::base64(B64::base64(std::string(32, 'x'))), m_writer.token()),
            "api_version=40", "sandbox: data does not decrypt with the session key" },
        // Every failure of the key token gets one answer.
        { "garbage token", formOf(m_writer.data(m_writer.sign(common)), "%%%"), "api_version=40",
            "sandbox: aeskey_token does not open with the sandbox key" },
        { "token for another key", formOf(m_writer.data(m_writer.sign(common)), B64::base64(B64::base64(std::string(256, 'k')))),
            "api_version=40", "sandbox: aeskey_token does not open with the sandbox key" },
        { "session key with repeats", repeatedKey.form(common), "api_version=40",
            "sandbox: aeskey_token does not open with the sandbox key" },
        { "two key blocks", formOf(m_writer.data(m_writer.sign(common)), B64::base64(B64::base64(m_writer.keyCipher() + m_writer.keyCipher()))),
            "api_version=40", "sandbox: aeskey_token does not open with the sandbox key" },
        { "missing data", B64::formBody({ { "aeskey_token", m_writer.token() } }), "api_version=40",
            "sandbox: missing form field data" },
        { "missing token", B64::formBody({ { "data", m_writer.data(m_writer.sign(common)) } }), "api_version=40",
            "sandbox: missing form field aeskey_token" },
        { "extra field", m_writer.form(common) + "&extra=1", "api_version=40", "sandbox: unexpected form field extra" },
        { "not a form", "data", "api_version=40", "sandbox: the form body is not form-encoded" },
        { "missing common field", m_writer.form(replaced("&tgid=1001", "")), "api_version=40",
            "sandbox: missing common field tgid" },
        { "wrong client type", m_writer.form(replaced("client_type=2", "client_type=1")), "api_version=40",
            "sandbox: common field client_type is \"1\", expected \"2\"" },
        { "empty domain", m_writer.form(replaced("domain=b1", "domain=")), "api_version=40",
            "sandbox: common field domain is sent without a value" },
        { "token without uid", m_writer.form(replaced("&version=1", "&token=abc&version=1")), "api_version=40",
            "sandbox: uid, token and is_special must travel together" },
        { "head pair differs", m_writer.form(common), "api_version=41",
            "sandbox: URL query \"api_version=41\" is not the head pair \"api_version=40\"" },
        { "plain text body", m_writer.form(common), "api_version=40",
            "sandbox: unsupported content type \"text/plain\"", "text/plain" },
    };
    for (auto& test : cases) {
        auto result = post(tls(Hosts::api), std::string(Hosts::apiPath) + "?" + test.urlQuery, test.body, test.contentType);
        ASSERT_FALSE(result.failed) << test.name << ": " << result.error;
        // A refused request is still HTTP 200; only the state in the body tells the client that it
        // failed.
        EXPECT_EQ(result.status, 200) << test.name;
        EXPECT_EQ(result.contentType, "text/html; charset=utf-8") << test.name;
        // The body is JSON: quotes inside the message are escaped.
        std::string escaped;
        // Quotes are the only characters in these messages that JSON must escape: `is "1"` becomes
        // `is \"1\"`.
        for (char c : test.error)
            escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
        // The first raw string ends just after the quote that opens the msg value, and the last
        // one supplies the closing quote and brace.
        EXPECT_EQ(result.body, R"({"state":"error","msg":")" + escaped + R"("})") << test.name;
        auto recorded = lastRequest();
        // Refused requests are recorded too, with the error text but without a decoded request.
        EXPECT_FALSE(recorded.decoded) << test.name;
        EXPECT_EQ(recorded.error, test.error) << test.name;
    }
    TestSupport::expectRealFlow(m_server);

    // The server still answers a good request afterwards.
    answerWithOk("init");
    EXPECT_EQ(postQuery(common).body, R"({"state":"ok","msg":"","data":{"n":1}})");
}

TEST_F(SandboxServer, UnknownActionIsNotImplementedAndRecorded)
{
    answerWithOk("known_action");
    auto result = postQuery(SandboxTesting::commonQuery("get_nothing"));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"state":"error","msg":"sandbox: action get_nothing not implemented"})");
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("known_action")).body, R"({"state":"ok","msg":"","data":{"n":1}})");
    // Only the action without a handler is listed, although a handled one was requested after it.
    EXPECT_EQ(m_server.unimplemented(), std::vector<std::string> { "get_nothing" });
    EXPECT_EQ(lastRequest().action(), "known_action");

    // A handler that throws answers an error; the server goes on.
    m_server.handlers().add("broken", [](Sandbox::HandlerContext&) -> Sandbox::Reply {
        // The lambda names its return type because a body that only throws would be deduced as
        // void. The text of the exception becomes the end of the error message.
        throw std::runtime_error("no such row");
    });
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("broken")).body,
        R"({"state":"error","msg":"sandbox: handler of broken failed: no such row"})");
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("known_action")).status, 200);
}

TEST_F(SandboxServer, AStandInAnswersItsShapeAndIsRecordedApartFromRealHandlers)
{
    // Stand-ins answer the shape only; a real handler over one makes it real.
    m_server.handlers().replaceWith([](Sandbox::HandlerTable& table) {
        table.addStandIn("list_shape", "[]");
        table.addStandIn("object_shape", "{}");
    });
    EXPECT_TRUE(m_server.handlers().isStandIn("list_shape"));
    EXPECT_TRUE(m_server.handlers().isStandIn("object_shape"));
    EXPECT_FALSE(m_server.handlers().isStandIn("init"));
    EXPECT_FALSE(m_server.handlers().isStandIn("login"));
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("list_shape")).body, R"({"state":"ok","msg":"","data":[]})");
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("object_shape")).body, R"({"state":"ok","msg":"","data":{}})");
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("list_shape")).status, 200);
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("init")).status, 200);
    // There is one entry per request, in order of arrival and with repeats: list_shape was
    // requested twice and appears twice. init does not appear because its handler is real.
    EXPECT_EQ(m_server.standIns(), (std::vector<std::string> { "list_shape", "object_shape", "list_shape" }));
    // An action without a handler would also answer 200, so this is the line that shows init is
    // still handled after replaceWith.
    EXPECT_TRUE(m_server.unimplemented().empty());

    // A flow that reaches a stand-in is not real: the helper fails unless the flow lists it,
    // and fails on a listed action that is real by now.
    static Sandbox::Server* server;
    // EXPECT_NONFATAL_FAILURE runs its statement inside a static function, which cannot use `this`
    // or ordinary locals. The pointer is assigned separately because a static initialiser would
    // run only once, even if the test is repeated.
    server = &m_server;
    EXPECT_NONFATAL_FAILURE(TestSupport::expectRealFlow(*server, { "object_shape" }), "reached the stand-in action list_shape");
    EXPECT_NONFATAL_FAILURE(TestSupport::expectRealFlow(*server, { "list_shape" }), "reached the stand-in action object_shape");
    TestSupport::expectRealFlow(m_server, { "list_shape", "object_shape" });
    EXPECT_NONFATAL_FAILURE(TestSupport::expectRealFlow(*server, { "list_shape", "object_shape", "init" }),
        "init is listed as a stand-in of the flow but is not one");

    answerWithOk("object_shape");
    EXPECT_FALSE(m_server.handlers().isStandIn("object_shape"));
    m_server.clearRequests();
    EXPECT_TRUE(m_server.standIns().empty());
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("object_shape")).body, R"({"state":"ok","msg":"","data":{"n":1}})");
    EXPECT_TRUE(m_server.standIns().empty());
    TestSupport::expectRealFlow(m_server);
}

TEST_F(SandboxServer, FaultSwitchesChangeTheAnswerOfMatchingRequestsOnly)
{
    answerWithOk("init");
    auto query = SandboxTesting::commonQuery("init");
    // `json` tells whether the body should still begin with a brace: the wrong content type and
    // the 500 status leave a JSON body in place, and only NotJson replaces it.
    struct Case {
        FaultKind kind;
        int status;
        std::string contentType;
        bool json;
    } cases[] = {
        { FaultKind::WrongContentType, 200, "application/json", true },
        { FaultKind::NotJson, 200, "text/html; charset=utf-8", false },
        { FaultKind::ServerError, 500, "text/html; charset=utf-8", true },
    };
    for (auto& test : cases) {
        // Rules stay in force until they are cleared or used up, so the previous case's rule has
        // to go first.
        m_server.clearFaults();
        m_server.setFault({ .kind = test.kind, .host = Hosts::api });
        auto faulty = postQuery(query);
        EXPECT_EQ(faulty.status, test.status);
        EXPECT_EQ(faulty.contentType, test.contentType);
        // rfind with position 0 can match only at the start, which makes this a "begins with"
        // test.
        EXPECT_EQ(faulty.body.rfind("{", 0) == 0, test.json) << faulty.body;
        // The same query to a host the rule does not name must get the normal answer.
        auto other = postQuery(query, Hosts::backup(1));
        EXPECT_EQ(other.status, 200);
        EXPECT_EQ(other.contentType, "text/html; charset=utf-8");
    }

    // Refusal per host, on probes too; a counted rule ends by itself.
    m_server.clearFaults();
    m_server.setFault({ .kind = FaultKind::Refuse, .host = Hosts::backup(1) });
    // With times = 1 the rule is used up by one request: the first probe to backup 3 fails and the
    // second gets 200. The rule for backup 1 has no count and refuses both the probe and the API
    // request.
    m_server.setFault({ .kind = FaultKind::Refuse, .host = Hosts::backup(3), .times = 1 });
    EXPECT_TRUE(post(tls(Hosts::backup(1)), Hosts::probePath, "").failed);
    EXPECT_TRUE(postQuery(query, Hosts::backup(1)).failed);
    EXPECT_EQ(post(tls(Hosts::backup(2)), Hosts::probePath, "").status, 200);
    EXPECT_TRUE(post(plain(Hosts::backup(3)), Hosts::probePath, "").failed);
    EXPECT_EQ(post(plain(Hosts::backup(3)), Hosts::probePath, "").status, 200);
    EXPECT_EQ(lastRequest().status, 200);

    // A rule for one action leaves the others alone.
    m_server.clearFaults();
    answerWithOk("other");
    // No host is given, so the rule applies by action alone: init gets 200 and "other" gets 500 on
    // the same host.
    m_server.setFault({ .kind = FaultKind::ServerError, .action = "other" });
    EXPECT_EQ(postQuery(query).status, 200);
    EXPECT_EQ(postQuery(SandboxTesting::commonQuery("other")).status, 500);
    m_server.clearFaults();
    EXPECT_EQ(postQuery(query).status, 200);
}

TEST_F(SandboxServer, HeldReplyWaitsForTheTest)
{
    answerWithOk("init");
    // The path limits the rule to API requests, so the probe sent below is not held.
    m_server.setFault({ .kind = FaultKind::Hold, .path = Hosts::apiPath, .times = 1 });
    // postQuery blocks until the reply is released, so it needs a thread of its own. A deferred
    // launch would not send the request before get(), and the wait below would time out.
    auto pending = std::async(std::launch::async, [&] { return postQuery(SandboxTesting::commonQuery("init")); });
    // The request travels on another thread, so the test must wait for it to be held before it
    // checks the count or releases it.
    ASSERT_TRUE(m_server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(m_server.heldCount(), 1u);
    // Held replies cost no thread: the server answers others meanwhile.
    EXPECT_EQ(post(tls(Hosts::backup(2)), Hosts::probePath, "").status, 200);
    // The reply is still held, so the future cannot be ready however slow the machine is; 50 ms is
    // simply how long the test looks for an early answer.
    EXPECT_EQ(pending.wait_for(50ms), std::future_status::timeout);
    m_server.releaseHeld();
    auto result = pending.get();
    EXPECT_EQ(result.body, R"({"state":"ok","msg":"","data":{"n":1}})");
    EXPECT_EQ(m_server.heldCount(), 0u);

    // Stopping with a reply held ends the connection instead of hanging.
    m_server.setFault({ .kind = FaultKind::Hold });
    auto abandoned = std::async(std::launch::async, [&] { return postQuery(SandboxTesting::commonQuery("init")); });
    ASSERT_TRUE(m_server.waitForHeld(1, TestSupport::realWaitDuration()));
    m_server.stop();
    EXPECT_TRUE(abandoned.get().failed);
}

TEST_F(SandboxServer, ReportWithoutTokenOpensWithAnEarlierSessionKey)
{
    answerWithOk("monitor_slow_response");
    // The query has no domain field and is still accepted later, whereas a domain sent empty is
    // refused. The escapes in api_name must decode to "QUJD+=".
    std::string query = "api=monitor_slow_response&api_name=QUJD%2B%3D&api_version=40&app_type=200&appid=1"
                        "&client_id=0&client_type=2&client_version=12.0&is_cn_ip=1&is_special=0&is_vip=0"
                        "&openudid=&response_time=4000&tgid=1001&token=&uid=0&version=1";
    // The form has no aeskey_token, and its head pair stands in front of the encrypted data,
    // separated by "//".
    auto reportBody = SandboxTesting::ProtocolWriter::formBody(
        { { "data", "api_version=40//" + m_writer.data(m_writer.sign(query)) } });

    // Sent before any other request, so the server has no session key to try on the data.
    auto early = post(tls(Hosts::stats), Hosts::statsPath, reportBody);
    EXPECT_EQ(early.body,
        R"({"state":"error","msg":"sandbox: missing form field aeskey_token, and no earlier session key opens data"})");

    answerWithOk("init");
    // This request carries a key token, which makes its session key known to the server. m_writer
    // uses the same session key for the report, so the unchanged report body now opens.
    ASSERT_EQ(postQuery(SandboxTesting::commonQuery("init")).status, 200);
    auto report = post(tls(Hosts::api), std::string(Hosts::apiPath) + "?api_version=40", reportBody);
    EXPECT_EQ(report.body, R"({"state":"ok","msg":"","data":{"n":1}})");
    auto recorded = lastRequest();
    ASSERT_TRUE(recorded.decoded);
    // Marks that the key came from an earlier request and not from a token in this one.
    EXPECT_TRUE(recorded.decoded->keyFromEarlierRequest);
    EXPECT_EQ(recorded.decoded->value("api_name"), "QUJD+=");
    EXPECT_EQ(recorded.decoded->value("response_time"), "4000");

    // The data opens with the known key, but the prefix "api=x" differs from the query's head pair
    // api_version=40, so the request is refused.
    auto wrongHead = SandboxTesting::ProtocolWriter::formBody(
        { { "data", "api=x//" + m_writer.data(m_writer.sign(query)) } });
    EXPECT_EQ(post(tls(Hosts::stats), Hosts::statsPath, wrongHead).body,
        R"({"state":"error","msg":"sandbox: the head pair in data is not the query's head pair"})");
}

TEST_F(SandboxServer, MultipartUploadKeepsThePictures)
{
    answerWithOk("add_comment");
    auto query = SandboxTesting::commonQuery("add_comment");
    std::string boundary = "Boundary+0123";
    // One part of the body: the boundary line, its header, an empty line and the value. The line
    // break after the value belongs to the next boundary, not to the value.
    auto field = [&](const std::string& name, const std::string& value) {
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    // These parts name themselves multipart/form-data instead of an image type, and the record
    // must keep that text as sent.
    auto picture = [&](int number, const std::string& bytes) {
        auto name = "upload_pic" + std::to_string(number);
        return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"; filename=\"" + name
            + ".jpg\"\r\nContent-Type: multipart/form-data\r\n\r\n" + bytes + "\r\n";
    };
    // The length is given because the data has a zero byte, where a plain C string would end. The
    // bytes are four from the first escapes, then 00 and 10, then the four letters JFIF, making
    // 10.
    std::string jpeg1("\xff\xd8\xff\xe0\0\x10JFIF", 10);
    // The picture contains a line break and "--Boundary", the beginning of the real delimiter
    // "--Boundary+0123". A parser that does not compare the whole delimiter would cut the picture
    // short.
    std::string jpeg2 = "\xff\xd8\r\n--Boundary";
    std::string body = field("data", m_writer.data(m_writer.sign(query))) + field("aeskey_token", m_writer.token())
        + picture(1, jpeg1) + picture(2, jpeg2) + "--" + boundary + "--\r\n";
    auto result = post(tls(Hosts::api), std::string(Hosts::apiPath) + "?api_version=40", body,
        "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(result.body, R"({"state":"ok","msg":"","data":{"n":1}})");
    auto recorded = lastRequest();
    EXPECT_EQ(recorded.action(), "add_comment");
    // Only the two pictures count as files; data and aeskey_token are ordinary form fields.
    ASSERT_EQ(recorded.files.size(), 2u);
    EXPECT_EQ(recorded.files[0].name, "upload_pic1");
    EXPECT_EQ(recorded.files[0].fileName, "upload_pic1.jpg");
    EXPECT_EQ(recorded.files[0].contentType, "multipart/form-data");
    EXPECT_EQ(recorded.files[0].bytes, jpeg1);
    EXPECT_EQ(recorded.files[1].name, "upload_pic2");
    EXPECT_EQ(recorded.files[1].bytes, jpeg2);

    // Half of the body lacks the closing delimiter, so the request is refused as malformed.
    auto broken = post(tls(Hosts::api), Hosts::apiPath, body.substr(0, body.size() / 2),
        "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(broken.body, R"({"state":"error","msg":"sandbox: the multipart body is malformed"})");
}

TEST_F(SandboxServer, WebSocketSubscribersHearTheirRecharges)
{
    SandboxTesting::SocketClient user57;
    SandboxTesting::SocketClient user56;
    ASSERT_TRUE(user57.connect(tls(Hosts::ws), Hosts::webSocketPath, m_server.caFile()));
    ASSERT_TRUE(user56.connect(tls(Hosts::ws), Hosts::webSocketPath, m_server.caFile()));
    // A message with api 1 subscribes the connection for the user in "who"; api -1, used below,
    // ends the subscription.
    user57.send(R"({"api":1,"who":"57"})");
    user56.send(R"({"api":1,"who":"56"})");
    // Sending does not wait for the server to handle the message, so both subscriptions must be in
    // place before anything is announced.
    ASSERT_TRUE(m_server.waitForSubscribers(2, TestSupport::realWaitDuration()));

    // The result is the number of subscribers the message went to: 1 for user 57, and 0 for user
    // 58, who has no connection.
    EXPECT_EQ(m_server.announceRecharge(57, "2024123"), 1u);
    EXPECT_EQ(user57.read(TestSupport::realWaitDuration()).value_or(""), R"({"msg":"2024123","from":"server"})");
    EXPECT_EQ(m_server.announceRecharge(58, "1"), 0u);

    // Sends the text as given, which allows a numeric msg where announceRecharge puts the value in
    // quotes.
    EXPECT_EQ(m_server.sendToSubscribers(56, R"({"msg":123,"from":"server"})"), 1u);
    EXPECT_EQ(user56.read(TestSupport::realWaitDuration()).value_or(""), R"({"msg":123,"from":"server"})");

    // Text that is not JSON must not end the connection or the subscription; the next message on
    // the same socket is still handled.
    user57.send("not json");
    user57.send(R"({"api":-1,"who":"57"})");
    ASSERT_TRUE(m_server.waitForSubscribers(1, TestSupport::realWaitDuration()));
    EXPECT_EQ(m_server.subscribers(), std::vector<int> { 56 });
    EXPECT_EQ(m_server.announceRecharge(57, "9"), 0u);
    auto messages = m_server.webSocketMessages();
    // Two subscriptions, the invalid text and the unsubscription make four. The subscriptions came
    // over separate connections and may be in either order, but both had arrived before the
    // invalid text, so its index is 2.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[2], "not json");

    // Closing the socket is enough to drop a subscriber; no unsubscribe message is sent.
    user56.close();
    EXPECT_TRUE(m_server.waitForSubscribers(0, TestSupport::realWaitDuration()));
}

TEST_F(SandboxServer, EachInstanceStartsFromAFreshCatalogue)
{
    m_server.withDatabase([](Sandbox::Database& database) {
        auto rows = database.query("SELECT value FROM catalogue_info WHERE name = ?", { std::string("schema") });
        // A failed ASSERT returns from this lambda only, not from the test, but it does keep
        // rows[0] from being read on an empty result.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(Sandbox::Database::text(rows[0], "value"), "1");
        // The apostrophe would break the statement if the value were pasted into the SQL text;
        // passed for a placeholder, it is stored as it is.
        database.run("INSERT INTO catalogue_info (name, value) VALUES (?, ?)", { std::string("it's"), std::string("x") });
    });
    // Runs beside the first server from the same folder. The row inserted above must be absent
    // here and still present in the first server, so the two do not share a database.
    Sandbox::Server second;
    second.start(Sandbox::Server::Options { .folder = TestSupport::sourceDir() / "sandbox" });
    second.withDatabase([](Sandbox::Database& database) {
        EXPECT_TRUE(database.query("SELECT * FROM catalogue_info WHERE name = ?", { std::string("it's") }).empty());
    });
    m_server.withDatabase([](Sandbox::Database& database) {
        EXPECT_EQ(database.query("SELECT * FROM catalogue_info WHERE name = ?", { std::string("it's") }).size(), 1u);
    });
}

}
