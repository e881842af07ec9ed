#include "tests/platform/web/WebKitPageFixture.h"

#include "tests/support/TestHttpsServer.h"

namespace WebKitPageEngineTests {

// The engine's HTTP cache: a page its server lets be kept (max-age) is fetched once and then
// shown from the cache, by a new view too, whether the request asks for cached data first (as
// the pay page does) or leaves it to the protocol; a request that ignores cached data reaches the
// server again, and a page the server forbids keeping is fetched each time.
TEST_F(WebKitPageEngineTest, ACacheablePageLoadedTwiceReachesItsServerOnce)
{
    using Server = TestSupport::TestHttpsServer;
    Server server;
    server.setHandler([](const Server::Request& request) {
        std::string cacheControl = request.path() == "/kept" ? "max-age=600" : "no-store";
        return Server::Reply { 200, "text/html; charset=utf-8", "<title>Pay " + request.path().substr(1) + "</title>",
            { { "Cache-Control", cacheControl } } };
    });
    // The process's one web context keeps the certificate allowed for the host: localhost, which
    // the other tests do not use.
    Web::WebKitPageEngine::install(
        { fixture.environment.root(), true, {}, [](const std::string&, const std::string&) { return true; }, {} });
    auto served = [&](const std::string& path) {
        auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(), [&](const auto& seen) { return seen.path() == path; });
    };

    struct Case {
        std::string path;
        long fetches;
    };
    using Policy = UI::WebRequest::CachePolicy;
    for (const Case& row : { Case { "/kept", 2 }, Case { "/unkept", 3 } }) {
        std::string url = server.url("localhost", row.path);
        for (auto policy :
            { Policy::ReturnCacheDataElseLoad, Policy::UseProtocolCachePolicy, Policy::ReloadIgnoringLocalCacheData }) {
            auto view = UI::WebView::make({ 0, 0, 320, 480 });
            fixture.window->addSubview(view);
            ASSERT_TRUE(view->loadRequest(UI::WebRequest(url, policy, 30)));
            EXPECT_TRUE(waitFor([&] { return view->title().utf8() == "Pay " + row.path.substr(1); })) << row.path;
            view->removeFromSuperview();
            if (policy == Policy::UseProtocolCachePolicy) {
                EXPECT_EQ(served(row.path), row.fetches - 1) << row.path << ", loaded twice";
            }
        }
        EXPECT_EQ(served(row.path), row.fetches) << row.path;
    }
}

}
