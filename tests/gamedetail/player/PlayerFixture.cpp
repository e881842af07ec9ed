#include "tests/gamedetail/player/PlayerFixture.h"

#include "core/screens/BaseNavVC.h"
#include "core/screens/BaseVC.h"
#include "core/startup/AppDelegate.h"
#include "core/startup/TempData.h"
#include "gamedetail/H5PlayyingVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "sandbox/Hosts.h"

namespace PlayerTests {

PlayerFixture::PlayerFixture()
{
    peer.trust();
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
}

PlayerFixture::~PlayerFixture() { server.stop(); }

std::string PlayerFixture::gamePage(int gameid) const
{
    return peer.tlsRoot(Sandbox::Hosts::h5) + "/play/" + std::to_string(gameid) + "/index.html&token=tk9&uid=7";
}

std::string PlayerFixture::foreignAd() const { return peer.tlsRoot(Sandbox::Hosts::foreign) + "/ad/h5.html"; }

std::shared_ptr<H5PlayyingVC> PlayerFixture::openPushed(const std::string& url)
{
    auto player = H5PlayyingVC::make();
    player->setGameUrl(Fnd::Str(url));
    navigation->pushViewController(player, false);
    settle();
    return player;
}

std::shared_ptr<H5PlayyingVC> PlayerFixture::openPresented(const std::string& url)
{
    auto player = H5PlayyingVC::make();
    player->setGameUrl(Fnd::Str(url));
    player->backFlag = "1";
    player->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    tabs->presentViewController(player, false);
    settle();
    return player;
}

void PlayerFixture::settle() { ASSERT_TRUE(driver->runUntilIdle()); }

std::vector<std::string> PlayerFixture::scripts(const H5PlayyingVC& player)
{
    return player.webView()->evaluatedScripts();
}

std::string PlayerFixture::backtogame(const std::string& status, const std::string& msg, const std::string& type)
{
    return "backtogame('{\"msg\":\"" + msg + "\",\"status\":\"" + status + "\",\"type\":\"" + type + "\"}')";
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

}
