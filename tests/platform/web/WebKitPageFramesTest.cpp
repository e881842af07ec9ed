#include "tests/platform/web/WebKitPageFixture.h"

#include "platform/foundation/HttpClient.h"
#include "platform/web/CertificateTrust.h"
#include "platform/web/HostMappingProxy.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/platform/web/LoopbackHttpServer.h"

#include <map>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace WebKitPageEngineTests {

// Pages on test hosts that the client's proxy maps to a local HTTPS server whose certificate
// only the client's CA file trusts.
class WebKitPageFramesTest : public WebKitPageEngineTest {
protected:
    WebKitPageFramesTest()
    {
        auto& env = fixture.environment.env();
        env.get<Fnd::HttpClient>().setResolveOverrides(
            { server.resolveEntry("pay.zentho.test"), server.resolveEntry("ad.zentho.test") });
        Fnd::Environment* environment = &env;
        Web::WebKitPageEngine::install({ fixture.environment.root(), true,
            [environment] { return environment->get<Web::HostMappingProxy>().url(); },
            [](const std::string& chain, const std::string& host) {
                return Web::CertificateTrust(TestSupport::TestHttpsServer::caFile().string())
                    .evaluate(chain, host)
                    .trusted;
            },
            {} });
        webView = UI::WebView::make({ 0, 0, 320, 480 });
        fixture.window->addSubview(webView);
        webView->setNavigationDelegate(recorder);
        webView->configuration().userContentController->addScriptMessageHandler(recorder, "pay");
        server.setHandler([this](const TestSupport::TestHttpsServer::Request& request) {
            std::string body = pages.count(request.path()) ? pages.at(request.path()) : std::string("<title>none</title>");
            return TestSupport::TestHttpsServer::Reply { 200, "text/html; charset=utf-8", body, {} };
        });
    }

    std::string url(const std::string& host, const std::string& path) { return server.url(host, path); }

    // A connection to the client's proxy, as any local process may open.
    int openToProxy()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(fixture.environment.env().get<Web::HostMappingProxy>().port());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    TestSupport::TestHttpsServer server;
    std::map<std::string, std::string> pages;
};

// A cross-origin frame on another mapped test host (an advertisement) is shown: its
// certificate is allowed for its own host as the main frame's was, after the same check.
TEST_F(WebKitPageFramesTest, ACrossOriginHttpsFrameOnAMappedHostIsShown)
{
    pages["/main"] = "<script>window.addEventListener('message', function (e) {"
                     " window.webkit.messageHandlers.pay.postMessage(e.data); });</script>"
                     "<iframe src=\""
        + url("ad.zentho.test", "/ad") + "\"></iframe>";
    pages["/ad"] = "<script>parent.postMessage('ad from ' + location.host, '*')</script>";
    ASSERT_TRUE(webView->loadRequest(url("pay.zentho.test", "/main")));
    ASSERT_TRUE(waitFor([&] { return !recorder->messages.empty(); }));
    EXPECT_EQ(recorder->messages[0].body.text(), "ad from ad.zentho.test:" + std::to_string(server.port()));
}

// Messages of a frame of the main frame's origin carry the frame's address and no main flag.
TEST_F(WebKitPageFramesTest, ASameOriginFramePostsWithItsAddress)
{
    std::string frame = url("pay.zentho.test", "/frame?x=1");
    pages["/main"] = "<iframe src=\"" + frame + "\"></iframe>";
    pages["/frame"] = "<script>window.webkit.messageHandlers.pay.postMessage({ from: 'frame' })</script>";
    ASSERT_TRUE(webView->loadRequest(url("pay.zentho.test", "/main")));
    ASSERT_TRUE(waitFor([&] { return !recorder->messages.empty(); }));
    EXPECT_EQ(recorder->messages[0].body.dump(), R"({"from":"frame"})");
    EXPECT_EQ(recorder->messages[0].frameURL, frame);
    EXPECT_FALSE(recorder->messages[0].isMainFrame);
}

// Idle callers and heads sent a byte at a time hold the proxy: the page still loads at once,
// well before their time runs out (the virtual clock stands still).
TEST_F(WebKitPageFramesTest, APageLoadsWhileIdleAndSlowCallersHoldTheProxy)
{
    std::vector<int> held;
    for (int i = 0; i < 256; ++i) {
        held.push_back(openToProxy());
        if (i >= 128)
            ::send(held.back(), "G", 1, MSG_NOSIGNAL);
    }
    pages["/main"] = "<title>loaded</title>";
    ASSERT_TRUE(webView->loadRequest(url("pay.zentho.test", "/main")));
    EXPECT_TRUE(finished());
    EXPECT_EQ(evaluate("document.title").text(), "loaded");
    for (int fd : held)
        ::close(fd);
}

// Plain HTTP on a mapped host goes through the proxy too, with the credentials the engine was
// handed.
TEST_F(WebKitPageFramesTest, APlainHttpPageOnAMappedHostLoadsThroughTheProxy)
{
    LoopbackHttpServer plain([](const std::string&) { return std::string("<title>plain</title>"); });
    auto port = std::to_string(plain.port());
    fixture.environment.env().get<Fnd::HttpClient>().addResolveOverride("plain.zentho.test:" + port + ":127.0.0.1");
    // A new engine takes the map as it is now.
    webView = UI::WebView::make({ 0, 0, 320, 480 });
    fixture.window->addSubview(webView);
    webView->setNavigationDelegate(recorder);
    ASSERT_TRUE(webView->loadRequest("http://plain.zentho.test:" + port + "/page"));
    EXPECT_TRUE(finished());
    EXPECT_EQ(evaluate("document.title").text(), "plain");
    ASSERT_EQ(plain.seen().size(), 1u);
}

}
