#include "tests/web/WebKitPageFixture.h"

#include "platform/foundation/CertificateTrust.h"
#include "platform/foundation/HostMappingProxy.h"
#include "platform/foundation/HttpClient.h"
#include "tests/support/TestHttpsServer.h"

#include <map>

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
            [environment] { return environment->get<Fnd::HostMappingProxy>().url(); },
            [](const std::string& chain, const std::string& host) {
                return Fnd::CertificateTrust(TestSupport::TestHttpsServer::caFile().string()).evaluate(chain, host).trusted;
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

}
