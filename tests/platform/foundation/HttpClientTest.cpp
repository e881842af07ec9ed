/*
 * Runs HttpClient against a local HTTPS server and checks what goes over the wire, what the
 * completion receives and when. Completions run when the RunLoop is run; perform() does that for
 * one request and hands back its response. Tests of deadlines, cancelling and shutdown call
 * start() themselves and use hold() and release() to keep the server's reply back while they act.
 * Resolve overrides lead the made-up host names to loopback addresses, and server.requests() shows
 * what arrived.
 */
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Multipart.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using TestSupport::TestHttpsServer;

constexpr const char* apiHost = "api.zentho.test";

// A loopback port with nothing listening on it.
int httpClientTestClosedPort()
{
    // Port 0 in the zeroed address lets the system pick a free port on bind; getsockname() then
    // tells which. Closing the socket without listen() leaves nothing behind the port, so a
    // connection to it is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // In and out value: it must hold the buffer's size before getsockname() is called.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class HttpClientTest : public testing::Test {
protected:
    // Runs after the members are made, so client() already has an environment and the server its
    // port.
    HttpClientTest()
    {
        // Only the test CA is trusted; the test hosts lead to the local server.
        client().setCaFile(TestHttpsServer::caFile().string());
        client().setResolveOverrides({ server.resolveEntry(apiHost) });
    }

    Fnd::RunLoop& loop() { return environment->env().get<Fnd::RunLoop>(); }
    Fnd::HttpClient& client() { return environment->env().get<Fnd::HttpClient>(); }

    // Runs the request to its end on the loop.
    Fnd::HttpResponse perform(Fnd::HttpRequest request)
    {
        // The completion writes to this local by reference, so the loop has to finish the request
        // before perform() returns.
        std::optional<Fnd::HttpResponse> got;
        client().start(std::move(request), [&](const Fnd::HttpResponse& response) { got = response; });
        EXPECT_TRUE(loop().runUntilIdle());
        EXPECT_TRUE(got.has_value());
        // Without a reply the checks above have failed already; an empty response lets the calling
        // test go on instead of reading an empty optional.
        return got.value_or(Fnd::HttpResponse {});
    }

    // Declared before the environment, so destroyed after it: the client is gone before the server
    // it talks to.
    TestHttpsServer server;
    // Optional so that a test can end the environment early with reset(); loop() and client()
    // can't be used after that.
    std::optional<TestSupport::TestEnvironment> environment { std::in_place };
};

TEST_F(HttpClientTest, GetReachesTheServerThroughTheResolverOverride)
{
    server.setHandler([](const TestHttpsServer::Request& request) {
        TestHttpsServer::Reply reply;
        reply.body = request.path() == "/ok.txt" ? "" : "missing";
        reply.status = request.path() == "/ok.txt" ? 200 : 404;
        return reply;
    });
    auto ok = perform(Fnd::HttpRequest::get(server.url(apiHost, "/ok.txt")));
    EXPECT_EQ(ok.error, Fnd::HttpError::None) << ok.errorMessage;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "");
    // mimeType() is the Content-Type without its parameters.
    EXPECT_EQ(ok.mimeType(), "text/html");
    EXPECT_EQ(ok.contentType(), "text/html; charset=utf-8");

    // A status outside 2xx is still a reply, with its body.
    auto missing = perform(Fnd::HttpRequest::get(server.url(apiHost, "/nothing")));
    EXPECT_EQ(missing.error, Fnd::HttpError::None);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "missing");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/ok.txt");
    // The Host header carries the name and port of the URL, not the loopback address the override
    // led to.
    EXPECT_EQ(requests[0].header("Host"), std::string(apiHost) + ":" + std::to_string(server.port()));
    EXPECT_FALSE(requests[0].header("User-Agent").empty());
    // The second request reused the first one's connection.
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(HttpClientTest, PostSendsFormFieldsWithoutExpect)
{
    server.setHandler([](const TestHttpsServer::Request&) {
        TestHttpsServer::Reply reply;
        reply.body = R"({"state":"ok"})";
        return reply;
    });
    // The query stays in the target of a POST; only the fields go into the body.
    auto request = Fnd::HttpRequest::post(server.url(apiHost, "/index.php/App/index?api_version=40"));
    // Texts that a sloppy form encoding would damage: "+", "/", "=", "&", spaces, UTF-8.
    Fnd::HttpRequest::Fields fields { { "data", "a+b/c==" }, { "aeskey_token", "x&y=z w" }, { "名", "值 +" },
        { "empty", "" } };
    request.setFormFields(fields);
    auto response = perform(request);
    EXPECT_EQ(response.error, Fnd::HttpError::None) << response.errorMessage;
    EXPECT_EQ(response.body, R"({"state":"ok"})");

    auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/index.php/App/index?api_version=40");
    EXPECT_EQ(received[0].header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_FALSE(received[0].hasHeader("Expect"));
    // Decoding gives back the fields in order, the empty one included. A + sent unescaped would
    // decode to a space and turn "a+b/c==" into "a b/c==".
    EXPECT_EQ(received[0].formFields(), fields);
}

TEST_F(HttpClientTest, ReplyBodyPastTheCapFailsTheRequest)
{
    // The default cap is 16 MiB, 16777216 bytes.
    EXPECT_EQ(Fnd::HttpRequest().maxBodyBytes, std::size_t(16) << 20);
    server.setHandler([](const TestHttpsServer::Request& request) {
        TestHttpsServer::Reply reply;
        // The path names the size of the reply: /4097 gives 4097 bytes.
        reply.body = std::string(std::stoul(request.path().substr(1)), 'b');
        return reply;
    });
    struct Case {
        std::size_t bodySize;
        bool fails;
    };
    // The cap is inclusive: 4096 bytes pass and 4097 fail.
    for (Case item : { Case { 4096, false }, Case { 4097, true }, Case { 200000, true } }) {
        SCOPED_TRACE(item.bodySize);
        auto request = Fnd::HttpRequest::get(server.url(apiHost, "/" + std::to_string(item.bodySize)));
        request.maxBodyBytes = 4096;
        auto response = perform(request);
        if (item.fails) {
            EXPECT_EQ(response.error, Fnd::HttpError::Other);
            EXPECT_EQ(response.errorMessage, "reply body larger than 4096 bytes");
            // Bytes that came in before the cap was passed aren't handed over.
            EXPECT_TRUE(response.body.empty());
        } else {
            EXPECT_EQ(response.error, Fnd::HttpError::None) << response.errorMessage;
            EXPECT_EQ(response.body.size(), item.bodySize);
        }
    }
}

TEST_F(HttpClientTest, MultipartPartsArriveNamedAndInOrder)
{
    Fnd::Multipart multipart;
    multipart.addField("data", "D+/=");
    multipart.addField("aeskey_token", "T");
    // Binary content, with bytes that look like a boundary line; over 1 MB, where libcurl
    // would otherwise ask for "100-continue".
    std::string pictures[] = { std::string("\xFF\xD8\x00\x01", 4), "\r\n--x\r\n", std::string(1200000, 'j') };
    for (int i = 0; i < 3; ++i) {
        auto index = std::to_string(i + 1);
        multipart.addFile("upload_pic" + index, "upload_pic" + index + ".jpg", "multipart/form-data", pictures[i]);
    }
    auto request = Fnd::HttpRequest::post(server.url(apiHost, "/upload"));
    request.setMultipart(multipart);
    double lastProgress = 0;
    // Keeps the latest fraction only; a complete upload has to end at 1.
    request.uploadProgress = [&](double fraction) { lastProgress = fraction; };
    auto response = perform(request);
    EXPECT_EQ(response.error, Fnd::HttpError::None) << response.errorMessage;
    EXPECT_DOUBLE_EQ(lastProgress, 1.0);

    auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].hasHeader("Expect"));
    auto parts = TestHttpsServer::parseMultipart(received[0]);
    // Two fields and three files, in the order they were added; files therefore start at index 2
    // below.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].name, "data");
    EXPECT_EQ(parts[0].fileName, "");
    EXPECT_EQ(parts[0].data, "D+/=");
    EXPECT_EQ(parts[1].name, "aeskey_token");
    for (int i = 0; i < 3; ++i) {
        auto& part = parts[static_cast<std::size_t>(i) + 2];
        EXPECT_EQ(part.name, "upload_pic" + std::to_string(i + 1));
        EXPECT_EQ(part.fileName, "upload_pic" + std::to_string(i + 1) + ".jpg");
        EXPECT_EQ(part.contentType, "multipart/form-data");
        EXPECT_EQ(part.data, pictures[i]);
    }
}

TEST_F(HttpClientTest, FollowsRedirectsOnlyWhenAsked)
{
    server.setHandler([](const TestHttpsServer::Request& request) {
        TestHttpsServer::Reply reply;
        if (request.path() == "/old") {
            reply.status = 302;
            reply.headers.push_back({ "Location", "/new" });
        } else {
            reply.body = "new";
        }
        return reply;
    });
    auto request = Fnd::HttpRequest::get(server.url(apiHost, "/old"));
    // perform() takes the request by value, so the same object can be changed and sent again
    // below.
    auto stays = perform(request);
    EXPECT_EQ(stays.status, 302);
    // Header names are matched without regard to case: the server sent Location.
    EXPECT_EQ(stays.header("location"), "/new");

    request.followRedirects = true;
    auto follows = perform(request);
    EXPECT_EQ(follows.status, 200);
    EXPECT_EQ(follows.body, "new");
    // After a redirect the response describes the last hop: its URL, status and body, without the
    // first reply's Location.
    EXPECT_EQ(follows.url, server.url(apiHost, "/new"));
    EXPECT_TRUE(follows.header("Location").empty());
}

// Every way of not reaching a trusted server ends without a reply and with its own kind.
TEST_F(HttpClientTest, RefusedConnectionsReportTheirKind)
{
    TestHttpsServer rogue(TestHttpsServer::Certificate::Untrusted);
    int closedPort = httpClientTestClosedPort();
    struct Case {
        const char* what;
        std::string url;
        std::string caFile;
        Fnd::HttpError expected;
    };
    std::string testCa = TestHttpsServer::caFile().string();
    Case cases[] = {
        { "certificate of an untrusted CA", rogue.url("rogue.zentho.test", "/"), testCa, Fnd::HttpError::TlsFailure },
        { "host name not in the certificate", server.url("api.elsewhere.test", "/"), testCa,
            Fnd::HttpError::TlsFailure },
        { "system CA bundle, test CA unknown", server.url(apiHost, "/"), "", Fnd::HttpError::TlsFailure },
        { "nothing listening", "https://api.zentho.test:" + std::to_string(closedPort) + "/", testCa,
            Fnd::HttpError::ConnectFailure },
    };
    // Each host gets an address, so the failures come from the handshake or the connection and not
    // from a name look-up.
    client().setResolveOverrides({ server.resolveEntry(apiHost), rogue.resolveEntry("rogue.zentho.test"),
        server.resolveEntry("api.elsewhere.test"), "api.zentho.test:" + std::to_string(closedPort) + ":127.0.0.1" });
    for (auto& item : cases) {
        SCOPED_TRACE(item.what);
        // Rows differ in the CA file, so it is set anew before each request.
        client().setCaFile(item.caFile);
        auto response = perform(Fnd::HttpRequest::get(item.url));
        EXPECT_EQ(response.error, item.expected) << response.errorMessage;
        EXPECT_FALSE(response.errorMessage.empty());
        // Status 0 means that no HTTP reply came.
        EXPECT_EQ(response.status, 0);
    }
    // No request got past the handshake.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(rogue.requestCount(), 0);
}

// While hosts are mapped, a host name the map does not hold (on that port) is never looked
// up: the request fails at once, naming the host in the log. Address literals need no look-up.
TEST_F(HttpClientTest, AHostTheMapDoesNotHoldFailsWithoutALookUp)
{
    TestSupport::LogCapture log;
    const std::string mappedPort = std::to_string(server.port());
    struct Case {
        const char* what;
        std::string url;
        bool refusedUnmapped;
    };
    // Plain http means port 80 and https 443 unless the URL says otherwise, so the api name is
    // refused on 80 although it is mapped on the server's port. Letter case doesn't matter.
    const Case cases[] = {
        { "a name the map lacks", "https://video.elsewhere.test/clip.mp4", true },
        { "a mapped name on another port", "https://api.zentho.test:1/", true },
        { "plain http, default port", "http://API.zentho.test/", true },
        { "the mapped name and port, any case", "https://API.Zentho.test:" + mappedPort + "/", false },
        { "an address literal", "https://127.0.0.1:" + mappedPort + "/", false },
        { "plain http on its mapped default port", "http://plain.zentho.test/", false },
        { "https on its mapped default port", "https://secure.zentho.test/", false },
    };
    // Nothing listens on either: the requests are tried, and fail as connections.
    client().addResolveOverride("plain.zentho.test:80:127.0.0.1");
    client().addResolveOverride("secure.zentho.test:443:127.0.0.1");
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        auto response = perform(Fnd::HttpRequest::get(item.url));
        // A missing mapping and a failed connection share ConnectFailure, so the message text
        // tells which of the two happened.
        bool refused = response.errorMessage.starts_with("No mapping for host");
        EXPECT_EQ(refused, item.refusedUnmapped) << response.errorMessage;
        if (item.refusedUnmapped) {
            EXPECT_EQ(response.error, Fnd::HttpError::ConnectFailure);
        }
    }
    EXPECT_TRUE(log.contains("video.elsewhere.test is not among the mapped hosts"));
    // Only the mapped name and the literal reached the server (the literal then fails its handshake).
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(HttpClientTest, DeadlineRunsOnTheVirtualClock)
{
    server.hold();
    int calls = 0;
    Fnd::HttpResponse got;
    auto request = Fnd::HttpRequest::post(server.url(apiHost, "/index.php/App/index"));
    request.timeout = 10;
    client().start(request, [&](const Fnd::HttpResponse& response) {
        ++calls;
        got = response;
    });
    // Makes sure the request has reached the server before the virtual clock is moved; the
    // deadline then hits a transfer in flight.
    ASSERT_TRUE(server.waitForRequests(1));
    // 9.9 seconds leave the deadline of 10 unmet; the 0.1 added below reaches it.
    loop().advance(9.9);
    EXPECT_EQ(calls, 0);
    // Tracking mode does not hold the deadline back.
    loop().enterTracking();
    loop().advance(0.1);
    loop().leaveTracking();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got.error, Fnd::HttpError::Timeout);
    // A timed-out request no longer counts as busy, or it would hold up runUntilIdle().
    EXPECT_EQ(loop().busyCount(Fnd::BusyKind::Transfer), 0);

    // The held reply, once released, is not delivered a second time.
    server.release();
    EXPECT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CancelCompletesOnceWithCancelled)
{
    server.hold();
    std::vector<Fnd::HttpError> seen;
    auto task = client().start(Fnd::HttpRequest::get(server.url(apiHost, "/slow")),
        [&](const Fnd::HttpResponse& response) { seen.push_back(response.error); });
    ASSERT_TRUE(server.waitForRequests(1));
    task->cancel();
    // The second call has no effect: a single Cancelled is seen in the end.
    task->cancel();
    // Finished is set inside cancel(), ahead of the completion.
    EXPECT_TRUE(task->isFinished());
    EXPECT_TRUE(seen.empty()) << "the cancelled completion runs on a later turn";
    server.release();
    EXPECT_TRUE(loop().runUntilIdle());
    // The deadline passing later changes nothing either.
    loop().advance(Fnd::HttpRequest::defaultTimeout + 1);
    EXPECT_EQ(seen, std::vector<Fnd::HttpError> { Fnd::HttpError::Cancelled });

    // Cancelling a finished request does nothing.
    auto done = client().start(Fnd::HttpRequest::get(server.url(apiHost, "/")),
        [&](const Fnd::HttpResponse& response) { seen.push_back(response.error); });
    EXPECT_TRUE(loop().runUntilIdle());
    done->cancel();
    EXPECT_TRUE(loop().runUntilIdle());
    // The extra parentheses keep the macro from taking the comma in the braces as one between its
    // arguments.
    EXPECT_EQ(seen, (std::vector<Fnd::HttpError> { Fnd::HttpError::Cancelled, Fnd::HttpError::None }));
}

TEST_F(HttpClientTest, RunUntilIdleWaitsForATransferInFlight)
{
    server.hold();
    std::optional<Fnd::HttpResponse> got;
    // The returned task isn't kept: a request goes on without its handle.
    client().start(
        Fnd::HttpRequest::get(server.url(apiHost, "/")), [&](const Fnd::HttpResponse& response) { got = response; });
    EXPECT_EQ(loop().busyCount(Fnd::BusyKind::Transfer), 1);
    // runUntilIdle() blocks this thread, so another one releases the reply, and only after the
    // request has arrived. If the transfer didn't count as busy, the loop could return with got
    // still empty.
    std::thread releaser([this] {
        if (server.waitForRequests(1))
            server.release();
    });
    EXPECT_TRUE(loop().runUntilIdle());
    // Joined before the first ASSERT, which could otherwise return with the thread still joinable
    // and end the program.
    releaser.join();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "ok");
    EXPECT_EQ(loop().busyCount(Fnd::BusyKind::Transfer), 0);
}

TEST_F(HttpClientTest, EnvironmentEndsWithRequestsInFlight)
{
    server.hold();
    int calls = 0;
    std::vector<std::shared_ptr<Fnd::HttpTask>> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.push_back(client().start(
            Fnd::HttpRequest::get(server.url(apiHost, "/")), [&](const Fnd::HttpResponse&) { ++calls; }));
    // All three are held at the server when the environment ends.
    ASSERT_TRUE(server.waitForRequests(3));
    // Destroys the client with its transfers; their completions are dropped rather than called.
    environment.reset();
    EXPECT_EQ(calls, 0);
    // Handles kept past the end of the environment are inert.
    for (auto& task : tasks) {
        EXPECT_TRUE(task->isFinished());
        task->cancel();
    }
    EXPECT_EQ(calls, 0);
}

}
