/*
 * Starts the whole client against a local sandbox server and checks the content it receives. The
 * fixture writes the sandbox's TLS port into the catalogue, and launch() then points the app at
 * the server, assembles a bundle directory and runs the application start. One test reads the
 * recorded requests, the launch ad and the pop-up window after that start; the other skips the
 * launch and fetches pictures and pages from the web host with the HTTP client.
 */
#include "kernel/models/LaunchAdModel.h"
#include "shell/AppPopCollectionView.h"
#include "shell/LaunchAdManager.h"
#include "kernel/startup/AppDelegate.h"
#include "shell/AppDelegateShell.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/HttpResponse.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"
#include "sandbox/actions/CatalogueJson.h"
#include "tests/support/Driver.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TurnUntil.h"
#include "usercenter/PersonalInfoGuidePopView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace ContentLaunchTests {

// The client launched as the platform launches it, against the sandbox with its sample
// catalogue (whose addresses carry the sandbox's port).
class ContentLaunch : public testing::Test {
protected:
    // The peer member is already built when this body runs, so its ports are known. The port has
    // to be in the catalogue before the client asks for anything, because the tests compare the
    // addresses it received with webRoot().
    ContentLaunch()
    {
        peer.server.withDatabase(
            [this](Sandbox::Database& database) { Sandbox::CatalogueJson::setTlsPort(database, peer.ports.tls); });
    }
    // Runs before the members are destroyed, so the server has stopped by the time peer and
    // environment go.
    ~ContentLaunch() override { peer.server.stop(); }

    // The order matters: trust and endpoint must be in place before the first request, and the
    // bundle and delegate before application.launch(). ASSERT_TRUE needs a function that returns
    // void, and a failure there ends this function, not the test that called it.
    void launch()
    {
        peer.trust();
        environment.env().get<Fnd::Config>().set("api.endpoint", peer.apiURL());
        auto bundle = environment.root() / "bundle" / "Zentho.app";
        std::filesystem::create_directories(bundle);
        // The resources are linked entry by entry into a real directory, so the file written next
        // lands in the temporary bundle and not in the source tree. create_symlink throws if the
        // link exists, so launch() can run once per environment root.
        for (const auto& entry : std::filesystem::directory_iterator(TestSupport::sourceDir() / "resources"))
            std::filesystem::create_symlink(entry.path(), bundle / entry.path().filename());
        std::ofstream(bundle / "cid_12") << "x";
        Fnd::Bundle::main().setBundlePath(bundle);
        auto& application = environment.env().get<Fnd::Application>();
        environment.env().get<AppDelegateShell>();
        // shared_from_this() requires that the shared AppDelegate is already owned by a
        // shared_ptr; otherwise it throws.
        application.setDelegate(AppDelegate::shared().shared_from_this());
        ASSERT_TRUE(application.launch());
    }

    // Lets the requests in flight finish (real time for the transfers, no clock movement).
    void settleTransfers() { Fnd::RunLoop::main().runUntilOnlyTransitions(); }

    std::string webRoot() const { return peer.tlsRoot(Sandbox::Hosts::web); }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
};

TEST_F(ContentLaunch, StartShowsTheSampleLaunchAdAndPopUpWindow)
{
    // The user agreed to the privacy notice on an earlier start, so the pop-up window is asked for.
    environment.env().get<Fnd::UserDefaults>().setString(PersonalInfoGuidePopView::agreedKey, Fnd::Str("1"));
    launch();
    settleTransfers();

    // Every action of the start was answered; the start-up configuration ones with content.
    static const std::set<std::string> configuration { "splash_screen", "app_pop_v2", "app_pop", "get_version",
        "app_init", "game_icon_best", "init", "game_s_best" };
    auto requests = peer.server.requests();
    // Without a recorded request the loop below would pass without checking anything.
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests) {
        // The set works as a filter: an action named in it is checked if the start asked for it,
        // and requests of another kind are passed over.
        if (request.kind != Sandbox::RecordedRequest::Kind::Api || !configuration.count(request.action()))
            continue;
        SCOPED_TRACE(request.action());
        Fnd::Json reply = Fnd::Json::parse(request.replyBody);
        EXPECT_EQ(reply["state"].text(), "ok") << request.replyBody;
        EXPECT_FALSE(reply["data"].empty()) << request.replyBody;
    }
    TestSupport::expectRealFlow(peer.server);

    // The launch ad holds the sample picture on the web host and routes to its game.
    auto ad = LaunchAdManager::shareManager()->launchAdModel;
    // Stops here if the ad has not arrived, since the lines below read through the pointer.
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->pic.utf8(), webRoot() + "/img/ad/launch.png");
    EXPECT_EQ(ad->page_type.utf8(), "gameinfo");
    EXPECT_EQ(ad->param["gameid"].intValue(), 201);

    // The first start with the window leads with entry 0 and shows all three cards.
    TestSupport::Driver driver(AppDelegate::shared().window);
    auto window = driver.first<AppPopCollectionView>();
    ASSERT_TRUE(window);
    const auto& cards = window->getData();
    // An ASSERT, because the next lines index into the cards.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]["pic"].text(), webRoot() + "/img/pop/1.png");
    EXPECT_EQ(cards[1]["param"]["target_url"].text(), webRoot() + "/page/activity/spring.html");
    EXPECT_EQ(environment.env().get<Fnd::UserDefaults>().stringForKey("appPopWindowFirst").utf8(), "0");
}

TEST_F(ContentLaunch, WebHostServesThePicturesAndPagesTheClientOpens)
{
    // This test does not go through launch(), so it has to set up the trust itself before the
    // first request to the TLS host.
    peer.trust();
    struct Case {
        std::string path;
        const char* mimeType;
        const char* marker; // in the body
    };
    // Each marker shows that the body is the expected content and not just a reply with the right
    // type. For pictures it is the first four bytes of the PNG signature; the escape \x89 ends
    // there because P is not a hex digit.
    const Case cases[] = {
        { "/img/ad/launch.png", "image/png", "\x89PNG" },
        { "/img/pop/2.png", "image/png", "\x89PNG" },
        { "/img/game/301.png", "image/png", "\x89PNG" },
        { "/page/agreement/android/user.html", "text/html", "<title>Zentho用户协议</title>" },
        { "/page/agreement/android/privacy.html", "text/html", "<title>Zentho隐私政策</title>" },
        { "/page/agreement/android/serve.html", "text/html", "<title>Zentho游戏服务协议</title>" },
        { "/download.html", "text/html", "<title>" },
        { "/page/activity/spring.html", "text/html", "<title>" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Empty until the callback has run, which lets the wait tell "no answer yet" from an
        // answer that reports an error. It is new for each path, so an earlier answer cannot end
        // the wait.
        std::optional<Fnd::HttpResponse> response;
        Fnd::HttpClient::shared().start(Fnd::HttpRequest::get(webRoot() + c.path),
            [&response](const Fnd::HttpResponse& answer) { response = answer; });
        ASSERT_TRUE(TestSupport::turnUntil([&] { return response.has_value(); }, "the sandbox's answer"));
        // A failed transfer also ends the wait, so this comes before the status and body are read,
        // and its message says why.
        ASSERT_TRUE(response->hasReply()) << response->errorMessage;
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->mimeType(), c.mimeType);
        EXPECT_NE(response->body.find(c.marker), std::string::npos);
    }
}

}
