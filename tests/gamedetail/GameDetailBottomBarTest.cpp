#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/H5PlayyingVC.h"
#include "screenparts/install/DownView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "sandbox/Hosts.h"
#include "tests/gamedetail/GameDetailFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"

#include <optional>
#include <string>

namespace GameDetailTests {

namespace {

class GameDetailBottomBar : public GameDetailFixture {
protected:
    GameDetailBottomBar()
    {
        auto& app = AppDelegate::shared();
        app.unlogin_download_open = "0";
        app.game_sign_type = "";
        app.personalHaveState = "0";
        app.installUrlPersonSignApp = "";
    }

    std::size_t opened() const { return Fnd::Application::shared().openedURLs().size(); }
    std::string lastOpened() const
    {
        const auto& urls = Fnd::Application::shared().openedURLs();
        return urls.empty() ? std::string() : urls.back();
    }
};

// The layouts of the bar as it is built: reservation states, one or two download buttons,
// the H5 game's play button.
TEST_F(GameDetailBottomBar, LayoutByReservationStateAndGame)
{
    struct Case {
        const char* name;
        const char* game;
        const char* reserveState;
        const char* signType;
        const char* title;
        bool second;
        std::optional<std::uint32_t> colour; // none: the button has no background
        const char* record = nullptr; // a change of game 102's detail record
    };
    const Case cases[] = {
        { "not reserved", "104", "0", "", "预约", false, 0x288DFF },
        { "reserved", "104", "1", "", "已预约", false, 0xBBBBBB },
        { "another state: no title", "104", "2", "", "", false, std::nullopt },
        { "a negative state: no title either", "104", "-1", "", "", false, std::nullopt },
        { "state 10 downloads", "104", "10", "", "立即下载", false, 0x288DFF },
        { "(null) downloads", "104", "(null)", "", "立即下载", false, 0x288DFF },
        { "two buttons", "102", "", "3", "普通下载", true, 0x288DFF },
        { "H5 game with sign type 3", "301", "", "3", "开始玩", false, 0x288DFF },
        { "plain download", "102", "", "", "立即下载", false, 0x288DFF },
        { "under repair", "102", "", "", "修复中...", false, 0x288DFF, "is_ios_lost = 1" },
        { "under repair, two buttons", "102", "", "3", "修复中...", true, 0x288DFF, "is_ios_lost = 1" },
        { "going offline", "102", "", "", "立即下载（06-30）", false, 0x288DFF, "game_downline_time = '06-30'" },
        { "repair comes before going offline", "102", "", "", "修复中...", false, 0x288DFF,
            "is_ios_lost = 1, game_downline_time = '06-30'" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        sql(std::string("UPDATE game_details SET is_ios_lost = 0, game_downline_time = NULL") + (test.record ? std::string(", ") + test.record : "")
            + " WHERE gameid = 102");
        AppDelegate::shared().game_sign_type = test.signType;
        auto page = openGame(test.game, [&](BTGameDetailVC& p) { p.setReserveState(Fnd::Str(test.reserveState)); });
        ASSERT_NE(page->downBtn, nullptr);
        EXPECT_EQ(page->downBtn->currentTitle().utf8(), test.title);
        if (test.colour) {
            EXPECT_EQ(page->downBtn->backgroundColor(), Gfx::Color::rgb(*test.colour));
        } else {
            EXPECT_EQ(page->downBtn->backgroundColor().a, 0);
        }
        EXPECT_EQ(page->vipDownBtn != nullptr, test.second);
        if (test.second) {
            EXPECT_EQ(page->vipDownBtn->currentTitle(), "至尊版下载");
        }
        // The reservation layout has neither collect nor write button.
        const std::string state = test.reserveState;
        EXPECT_EQ(page->collectBtn == nullptr, state == "0" || state == "1" || state == "2" || state == "-1");
    }

    // A state without a look ignores taps.
    auto inert = openGame("104", [](BTGameDetailVC& p) { p.setReserveState("2"); });
    EXPECT_TRUE(driver->tap(inert->downBtn));
    settle();
    EXPECT_TRUE(requests("reserve").empty());
    TestSupport::expectRealFlow(server);
}

// The download decision: logged out a BT game installs when downloads without login are on
// (the install help and the hidden web view with the link), an H5 game always asks for the
// login; logged in an H5 game plays its address exactly as the record has it.
TEST_F(GameDetailBottomBar, DownloadDecision)
{
    auto& app = AppDelegate::shared();
    auto gate = openGame("102");
    EXPECT_TRUE(driver->tap(gate->downBtn));
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();

    app.unlogin_download_open = "1";
    auto bt = openGame("102");
    EXPECT_TRUE(driver->tap(bt->downBtn));
    settle();
    EXPECT_NE(driver->viewOfClass("DownView"), nullptr);
    ASSERT_NE(bt->installWebView, nullptr);
    EXPECT_EQ(bt->installWebView->superview(), bt->view());
    // The hidden web view hands the install link to the system.
    EXPECT_EQ(lastOpened(), bt->gameModel->game_download_url.utf8());

    // The install help covers the stack from here on; the buttons are called directly.
    auto h5 = openGame("301");
    h5->downGame();
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();

    logIn();
    auto play = openGame("301");
    const std::string address = play->gameModel->game_download_url.utf8();
    play->downGame();
    settle();
    auto player = std::dynamic_pointer_cast<H5PlayyingVC>(navigation->topViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameUrl.utf8(), address);

    // Refusals: an Android-only game and a record's download error.
    sql("UPDATE games SET client_type = 1 WHERE gameid = 103");
    auto android = openGame("103");
    android->downGame();
    EXPECT_EQ(toasts().back(), "此为安卓游戏，请使用安卓手机下载哦！");
    sql("UPDATE game_details SET game_download_error = '维护中' WHERE gameid = 104");
    auto closed = openGame("104");
    closed->downGame();
    EXPECT_EQ(toasts().back(), "维护中");
    EXPECT_EQ(closed->installWebView, nullptr);
    TestSupport::expectRealFlow(server);
}

// Install links other than an https manifest on a platform host are refused with a log line.
TEST_F(GameDetailBottomBar, ForeignOrPlainInstallLinksAreRefused)
{
    AppDelegate::shared().unlogin_download_open = "1";
    const std::string foreign = std::string("itms-services://?action=download-manifest&url=https://") + Sandbox::Hosts::foreign + "/m.plist";
    const std::string plain = std::string("itms-services://?action=download-manifest&url=http://") + Sandbox::Hosts::web + "/m.plist";
    for (const auto& link : { foreign, plain }) {
        SCOPED_TRACE(link);
        sql("UPDATE games SET game_download_url = '" + link + "' WHERE gameid = 102");
        TestSupport::LogCapture log;
        auto page = openGame("102");
        page->downGame();
        settle();
        EXPECT_EQ(page->installWebView, nullptr);
        EXPECT_EQ(driver->viewOfClass("DownView"), nullptr);
        EXPECT_TRUE(log.contains("install link refused"));
        EXPECT_TRUE(toasts().empty());
    }
    TestSupport::expectRealFlow(server);
}

// The personal-sign address gets the uid and the token only on an https platform host and
// with somebody logged in, added to a query it may already have; the log shows no query. A
// link on another host is refused with a log line and nothing opens.
TEST_F(GameDetailBottomBar, PersonalSignAddressCarriesTheTokenOnlyToThePlatform)
{
    // The login refreshes the edition settings; they are set after it.
    logIn();
    auto& app = AppDelegate::shared();
    app.game_sign_type = "3";
    app.personalHaveState = "1";
    app.unlogin_download_open = "1";
    const std::string platform = std::string("https://") + Sandbox::Hosts::web + "/download.html?from=app";
    const std::string foreign = std::string("https://") + Sandbox::Hosts::foreign + "/sign";
    auto user = TempData::getuserdata();
    ASSERT_NE(user, nullptr);

    TestSupport::LogCapture log;
    app.installUrlPersonSignApp = platform;
    auto page = openGame("102");
    ASSERT_NE(page->vipDownBtn, nullptr);
    EXPECT_TRUE(driver->tap(page->vipDownBtn));
    settle();
    auto url = Fnd::Url::parse(lastOpened());
    EXPECT_EQ(url.host(), Sandbox::Hosts::web);
    EXPECT_EQ(url.queryValue("from"), "app");
    EXPECT_EQ(url.queryValue("uid"), std::to_string(user->uid));
    EXPECT_EQ(url.queryValue("token"), user->token);
    EXPECT_EQ(lastOpened().find("?uid"), std::string::npos);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find(user->token.utf8()), std::string::npos) << line;

    app.installUrlPersonSignApp = foreign;
    {
        auto before = opened();
        TestSupport::LogCapture refusal;
        page->vipDownGame();
        settle();
        EXPECT_EQ(opened(), before);
        EXPECT_TRUE(refusal.contains("install link refused"));
    }

    logOut();
    app.installUrlPersonSignApp = platform;
    openGame("102")->vipDownGame();
    EXPECT_EQ(lastOpened(), platform);

    // No address yet; an install manifest over plain http is refused.
    app.installUrlPersonSignApp = "";
    auto before = opened();
    page->vipDownGame();
    EXPECT_EQ(toasts().back(), "下载URL还没准备好！");
    app.installUrlPersonSignApp = std::string("itms-services://?action=download-manifest&url=http://") + Sandbox::Hosts::web + "/m.plist";
    page->vipDownGame();
    EXPECT_EQ(opened(), before);
    EXPECT_TRUE(log.contains("install link refused"));
    TestSupport::expectRealFlow(server);
}

// The 5-second guard of the per-device request, re-armed by the package-ready notice for this
// game only.
TEST_F(GameDetailBottomBar, DoubleTapGuardAndPackageReady)
{
    auto page = openGame("102");
    page->m_isVipDownClick = false;
    page->vipDownClickTimerAdd();
    driver->advance(4.9);
    EXPECT_FALSE(page->m_isVipDownClick);
    driver->advance(0.2);
    EXPECT_TRUE(page->m_isVipDownClick);

    page->m_isVipDownClick = false;
    page->vipDownClickTimerAdd();
    page->downBtn->setTitle("处理中！");
    auto& center = Fnd::NotificationCenter::defaultCenter();
    center.post("vipDownRequestGameId", nullptr, Fnd::Json::object({ { "gameid", 101 }, { "down_url", "https://web.sandbox.test/x" } }));
    EXPECT_FALSE(page->m_isVipDownClick);
    EXPECT_EQ(page->downBtn->currentTitle(), "处理中！");
    center.post("vipDownRequestGameId", nullptr, Fnd::Json::object({ { "gameid", 102 }, { "down_url", "https://web.sandbox.test/x" } }));
    EXPECT_TRUE(page->m_isVipDownClick);
    EXPECT_EQ(page->downBtn->currentTitle(), "立即下载");
    EXPECT_EQ(page->m_vipDownClickTimer, nullptr);
    TestSupport::expectRealFlow(server);
}

}

}
