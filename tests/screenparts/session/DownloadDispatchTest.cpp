/*
 * Feeds games of different kinds to UserHelper::directDownload under different login states and
 * checks where each tap ends: the login screen, a toast, the H5 player or an install pop-up with a
 * web view. The tap helper removes the traces of the previous tap, dispatches the game and folds
 * what appeared into one string, which a table compares with the expected outcome. Two further
 * tests call the dispatcher directly, one to count stacked pop-ups and one to run it under a root
 * without a tab bar or navigation controller.
 */
#include "screenparts/session/UserHelper.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/H5PlayyingVC.h"
#include "screenparts/install/DownView.h"
#include "platform/foundation/Config.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/screenparts/session/SessionFixture.h"

#include <gtest/gtest.h>

namespace SessionTests {

class DownloadDispatch : public SessionFixture {
protected:
    DownloadDispatch()
    {
        // The expected URLs rest on this suffix: web.sandbox.test and h5.sandbox.test end in it,
        // while foreign.example.test does not and so gets neither a session nor an install.
        Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ "sandbox.test" }));
    }

    // What one tap led to: "login", "toast:<text>", "h5:<address>", "install:<link>" or "nothing".
    std::string tap(const Fnd::Json& game)
    {
        // Iterates over a local copy of the list, because removeFromSuperview changes the tab bar
        // view's own children during the loop.
        auto previous = tabBar->view()->subviews();
        for (const auto& view : previous) {
            if (view->isKindOfClassNamed("DownView") || std::dynamic_pointer_cast<UI::WebView>(view))
                view->removeFromSuperview();
        }
        // Toasts stay on the key window between taps, so without this the text of an earlier case
        // could be read as the outcome of this one.
        clearToasts();
        UserHelper::directDownload(GameModel::modelWithDict(game));
        auto toastTexts = toasts();
        std::string presented = presentedRootName();
        // The checks below overwrite each other, so the last match wins: an install pop-up
        // outranks the H5 player, which outranks a login screen, which outranks a toast. If none
        // matches, the outcome stays "nothing", as for the refused install link.
        std::string outcome = "nothing";
        if (!toastTexts.empty())
            outcome = "toast:" + toastTexts.front();
        if (presented == "LoginVC" || presented == "MobileRegisterVC")
            outcome = "login";
        if (auto player = std::dynamic_pointer_cast<H5PlayyingVC>(tabBar->presentedViewController())) {
            EXPECT_EQ(player->backFlag.utf8(), "1");
            EXPECT_EQ(player->modalPresentationStyle(), UI::ModalPresentationStyle::FullScreen);
            outcome = "h5:" + player->gameUrl.utf8();
        }
        int popUps = 0;
        std::string link;
        for (const auto& view : tabBar->view()->subviews()) {
            if (view->isKindOfClassNamed("DownView"))
                ++popUps;
            if (auto loader = std::dynamic_pointer_cast<UI::WebView>(view)) {
                link = loader->url().utf8();
                // The web view that opens the install link is expected to have no width, so the
                // user sees just the pop-up.
                EXPECT_EQ(loader->frame().width(), 0);
            }
        }
        if (popUps)
            outcome = "install:" + link;
        // A screen left presented would be found again by the next tap, so it is dismissed without
        // animation and the loop is run until idle.
        if (tabBar->presentedViewController()) {
            tabBar->dismissViewController(false);
            settle();
        }
        return outcome;
    }

    // Puts a user straight into TempData without asking the server. The uid is fixed at 42, which
    // is why the expected H5 addresses end in "uid=42"; an empty token still counts as logged in.
    void logIn(const std::string& token)
    {
        TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 42 }, { "username", "u" }, { "token", token } })));
    }
};

TEST_F(DownloadDispatch, EachGameGoesWhereItsTypeAndTheSessionSay)
{
    const std::string install = "https://web.sandbox.test/dl/game.plist";
    const std::string play = "https://h5.sandbox.test/play?gameid=9";
    // Starts from an installable game of type 1 and overwrites or adds the given fields, so
    // game({}) is the plain install case and { "game_type", 3 } turns it into an H5 game that
    // keeps the install link unless a row replaces it.
    auto game = [&](std::initializer_list<std::pair<std::string, Fnd::Json>> fields) {
        Fnd::Json dict = Fnd::Json::object({ { "game_type", 1 }, { "game_download_url", install } });
        for (const auto& [key, value] : fields)
            dict.set(key, value);
        return dict;
    };
    const std::string android = "toast:此为安卓游戏，请使用安卓手机下载哦！";
    const std::string lost = "toast:打开【Zentho游戏修复工具】查看进度！";

    struct Case {
        const char* name;
        const char* token; // nullptr: logged out
        const char* unloginOpen;
        Fnd::Json game;
        std::string outcome;
    };
    // Some rows give several reasons to stop, which pins the order of the checks: with client_type
    // 1 and is_ios_lost 1 the android toast wins, and with is_ios_lost 2 and an error text the
    // lost toast wins. The H5 rows pin how the session is appended: token "a&b" must arrive as
    // "&token=a%26b&uid=42", and an empty token drops the token parameter but keeps the uid.
    const Case cases[] = {
        { "logged out, downloads need a login", nullptr, "0", game({}), "login" },
        { "logged out H5 game", nullptr, "1", game({ { "game_type", 3 } }), "login" },
        { "logged out BT game allowed", nullptr, "1", game({}), "install:" + install },
        { "logged out android game allowed", nullptr, "1", game({ { "client_type", 1 } }), android },
        { "H5 game", "tk", "0", game({ { "game_type", 3 }, { "game_download_url", play } }), "h5:" + play + "&token=tk&uid=42" },
        { "H5 game, empty token", "", "0", game({ { "game_type", 3 }, { "game_download_url", play } }), "h5:" + play + "&uid=42" },
        { "H5 game, token escaped", "a&b", "0", game({ { "game_type", 3 }, { "game_download_url", play } }),
            "h5:" + play + "&token=a%26b&uid=42" },
        { "H5 game off the platform gets no session", "tk", "0",
            game({ { "game_type", 3 }, { "game_download_url", "https://foreign.example.test/p?x=1" } }),
            "h5:https://foreign.example.test/p?x=1" },
        { "H5 game over plain http gets no session", "tk", "0",
            game({ { "game_type", 3 }, { "game_download_url", "http://h5.sandbox.test/play?gameid=9" } }),
            "h5:http://h5.sandbox.test/play?gameid=9" },
        { "H5 game with an error", "tk", "0", game({ { "game_type", 3 }, { "game_download_error", "维护中" }, { "client_type", 1 } }),
            "toast:维护中" },
        { "H5 ignores android and lost", "tk", "0", game({ { "game_type", 3 }, { "client_type", 1 }, { "is_ios_lost", 1 }, { "game_download_url", play } }),
            "h5:" + play + "&token=tk&uid=42" },
        { "android before lost", "tk", "0", game({ { "client_type", 1 }, { "is_ios_lost", 1 } }), android },
        { "lost before the server's reason", "tk", "0", game({ { "is_ios_lost", 2 }, { "game_download_error", "x" } }), lost },
        { "the server's reason", "tk", "0", game({ { "game_download_error", "暂不可下载" } }), "toast:暂不可下载" },
        { "\"(null)\" is no reason", "tk", "0", game({ { "game_download_error", "(null)" } }), "install:" + install },
        { "discount game installs", "tk", "0", game({ { "game_type", 2 } }), "install:" + install },
        { "install link off the platform is refused", "tk", "0", game({ { "game_download_url", "https://foreign.example.test/a.plist" } }),
            "nothing" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.token)
            logIn(c.token);
        else
            TempData::setuserdata(nullptr);
        // Both the user and this switch live in shared objects that outlast a case, so each pass
        // sets both before it taps.
        AppDelegate::shared().unlogin_download_open = c.unloginOpen;
        EXPECT_EQ(tap(c.game), c.outcome);
    }
}

// Calls directDownload twice without the clean-up in tap, because that helper would remove the
// first pop-up and loader before the second could be counted beside them.
TEST_F(DownloadDispatch, EveryInstallTapAddsItsOwnPopUpAndLoader)
{
    logIn("tk");
    auto game = GameModel::modelWithDict(Fnd::Json::object({ { "game_type", 1 }, { "game_download_url", "https://web.sandbox.test/a" } }));
    UserHelper::directDownload(game);
    UserHelper::directDownload(game);
    int popUps = 0;
    int loaders = 0;
    for (const auto& view : tabBar->view()->subviews()) {
        if (auto popUp = std::dynamic_pointer_cast<DownView>(view)) {
            ++popUps;
            // Compares pointers: the pop-up has to hold the very model that was passed in, not an
            // equal copy.
            EXPECT_EQ(popUp->gameModel, game);
            EXPECT_EQ(popUp->frame(), window->bounds());
        }
        if (std::dynamic_pointer_cast<UI::WebView>(view))
            ++loaders;
    }
    EXPECT_EQ(popUps, 2);
    EXPECT_EQ(loaders, 2);
    settle();
}

TEST_F(DownloadDispatch, WithoutAContainerTheChecksRunButNothingIsShown)
{
    // A bare screen as root: no tab bar, no navigation controller.
    auto bare = UI::ViewController::make();
    UI::setRootViewController(*window, bare);
    settle();
    logIn("tk");
    UserHelper::directDownload(GameModel::modelWithDict(Fnd::Json::object({ { "game_type", 3 }, { "game_download_url", "https://h5.sandbox.test/p" } })));
    UserHelper::directDownload(GameModel::modelWithDict(Fnd::Json::object({ { "game_type", 1 }, { "game_download_url", "https://web.sandbox.test/a" } })));
    EXPECT_FALSE(bare->presentedViewController());
    for (const auto& view : bare->view()->subviews())
        EXPECT_FALSE(view->isKindOfClassNamed("DownView"));
    UserHelper::directDownload(GameModel::modelWithDict(Fnd::Json::object({ { "client_type", 1 } })));
    // Exact equality covers the earlier dispatches too: neither the H5 game nor the install left a
    // toast, while the android refusal still shows one without a container.
    EXPECT_EQ(toasts(), std::vector<std::string> { "此为安卓游戏，请使用安卓手机下载哦！" });
}

}
