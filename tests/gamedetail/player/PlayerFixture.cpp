/*
 * Runs the client inside the test process and lets a test look at both ends of a game session. The
 * constructor builds the window and logs in; openPushed and openPresented then bring up a player
 * and hand it to waitForGame, which puts the recorder into the game's page. gameResults reads that
 * record back through script, while pageRequests and ordersOfUser read what the server saw and
 * stored. Results can be read only after waitForGame has succeeded on the page that is still
 * loaded.
 */
#include "tests/gamedetail/player/PlayerFixture.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/H5PlayyingVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/support/WebEngineDriver.h"

namespace PlayerTests {

namespace {

// Wraps the game's backtogame so that the test can read what it received.
constexpr const char* playerResultRecorder
    = "(function () { if (typeof window.backtogame !== 'function') return false;"
      " if (window.gameResults) return true; var received = window.backtogame; window.gameResults = [];"
      " window.backtogame = function (text) { window.gameResults.push(String(text)); return received(text); };"
      " return true; })()";

}

// The driver has to exist before the first settle(), which dereferences it. The login comes last,
// when the screens are already in place.
PlayerFixture::PlayerFixture()
{
    peer.trust();
    TestSupport::useWebEngine(environment.env());
    // As the demo's settings: the sandbox's domain is the platform's.
    Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain }));
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    driver = std::make_unique<TestSupport::Driver>(window);
    home = BaseVC::make();
    navigation = BaseNavVC::make(home);
    tabs = UI::TabBarController::make();
    tabs->setViewControllers({ navigation });
    UI::setRootViewController(*window, tabs);
    settle();
    UserApi::loginWithUsername(Fnd::Str("demo001"), Fnd::Str("demo123"),
        [](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str("demo001")); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // Google Test's ASSERT macros cannot be used in a constructor, so a missing session is
    // recorded here and the test body still runs.
    EXPECT_TRUE(TempData::getuserdata());
}

// A destructor's body runs before the members are destroyed, so the server stops while the window,
// the screens and the peer that owns it still exist.
PlayerFixture::~PlayerFixture() { server.stop(); }

// With the default id the path is /play/301/index.html. Without a logged-in user the bare address
// is returned, with no token or uid.
std::string PlayerFixture::gamePage(int gameid) const
{
    auto user = TempData::getuserdata();
    std::string page = peer.tlsRoot(Sandbox::Hosts::h5) + "/play/" + std::to_string(gameid) + "/index.html";
    return user ? UserHelper::h5PlayAddress(Fnd::Str(page), user->token, user->uid) : page;
}

std::string PlayerFixture::foreignAd() const { return peer.tlsRoot(Sandbox::Hosts::foreign) + "/ad/h5.html"; }

std::shared_ptr<H5PlayyingVC> PlayerFixture::openPushed(const std::string& url)
{
    auto player = H5PlayyingVC::make();
    player->setGameUrl(Fnd::Str(url));
    navigation->pushViewController(player, false);
    settle();
    waitForGame(*player);
    return player;
}

// Presented from the tab bar controller, not pushed on the navigation stack, so closing it has to
// be a dismissal. The address and backFlag are set before the player appears.
std::shared_ptr<H5PlayyingVC> PlayerFixture::openPresented(const std::string& url)
{
    auto player = H5PlayyingVC::make();
    player->setGameUrl(Fnd::Str(url));
    player->backFlag = "1";
    player->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    tabs->presentViewController(player, false);
    settle();
    waitForGame(*player);
    return player;
}

void PlayerFixture::waitForGame(const H5PlayyingVC& player)
{
    auto& web = *player.webView();
    // A game's page has a title; the first page of a new engine may not have started yet.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !web.isNavigating() && !web.title().isEmpty(); }));
    // The script yields true when the wrapper is in place, also on a second call, and false when
    // the page has no backtogame. Repeating the call therefore neither wraps twice nor clears
    // earlier results.
    auto recording = TestSupport::runInPage(web, playerResultRecorder);
    EXPECT_TRUE(recording && recording->isBool() && recording->boolValue()) << "the game's page has no backtogame";
}

// A failed ASSERT returns from this function only; the caller carries on.
void PlayerFixture::settle() { ASSERT_TRUE(driver->runUntilIdle()); }

bool PlayerFixture::waitForTitle(UI::WebView& webView, const std::string& title)
{
    return TestSupport::waitUntil([&] { return !webView.isLoading() && webView.title().utf8() == title; });
}

std::vector<std::string> PlayerFixture::gameResults(const H5PlayyingVC& player)
{
    settle();
    std::vector<std::string> results;
    // An empty array is truthy in JavaScript, so a game that received nothing gives an empty list
    // without a failure. Only a page without the recorder gives null.
    auto received = TestSupport::runInPage(*player.webView(), "window.gameResults || null");
    EXPECT_TRUE(received && received->isArray()) << "the game's results are not recorded";
    if (!received || !received->isArray())
        return results;
    for (size_t i = 0; i < received->size(); ++i)
        results.push_back((*received)[i].text());
    return results;
}

// The keys stand in the order msg, status, type, unlike the parameters: ("1", "ok", "pay") gives
// {"msg":"ok","status":"1","type":"pay"}. The values go in unescaped, so they must hold no quotes
// or backslashes.
std::string PlayerFixture::backtogame(const std::string& status, const std::string& msg, const std::string& type)
{
    return "{\"msg\":\"" + msg + "\",\"status\":\"" + status + "\",\"type\":\"" + type + "\"}";
}

void PlayerFixture::postPayResult(const std::string& address)
{
    Fnd::NotificationCenter::defaultCenter().post(
        "PayResult", nullptr, Fnd::Json::object({ { "result", Fnd::Json::object({ { "url", address } }) } }));
}

std::vector<Sandbox::RecordedRequest> PlayerFixture::pageRequests(const std::string& host, const std::string& path) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (auto& request : server.requests()) {
        if (request.host == host && request.path == path)
            found.push_back(request);
    }
    return found;
}

// Empty both when nobody is logged in and when the user has no orders. An order A1 with paid 0
// reads "A1 0".
std::vector<std::string> PlayerFixture::ordersOfUser()
{
    std::vector<std::string> orders;
    auto user = TempData::getuserdata();
    if (!user)
        return orders;
    server.withDatabase([&](Sandbox::Database& database) {
        for (const auto& row : database.query("SELECT out_trade_no || ' ' || paid AS line FROM h5_game_player_orders "
                                              "WHERE uid = ? ORDER BY id",
                 { std::int64_t { user->uid } }))
            orders.push_back(Sandbox::Database::text(row, "line"));
    });
    return orders;
}

}
