#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/H5GameDetailVC.h"
#include "gamedetail/H5PlayyingVC.h"
#include "gamedetail/ZKGameDetailVC.h"
#include "screenparts/install/DownloadTipView.h"
#include "screenparts/install/VipDownloadManager.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "sandbox/Hosts.h"
#include "tests/gamedetail/pages/PagesFixture.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace PagesTests {

namespace {

class TypePagesBar : public PagesFixture {
protected:
    std::size_t opened() const { return Fnd::Application::shared().openedURLs().size(); }
    std::string lastOpened() const
    {
        const auto& urls = Fnd::Application::shared().openedURLs();
        return urls.empty() ? std::string() : urls.back();
    }
    std::vector<std::string> collectTypes() const
    {
        std::vector<std::string> types;
        for (const auto& request : requests("game_favorite"))
            types.push_back(request.decoded->value("type"));
        return types;
    }
};

// Collect with the button (toast), then un-collect at once without a confirmation; the
// label follows each "ok".
TEST_F(TypePagesBar, CollectThenUncollect)
{
    logIn();
    auto page = open<ZKGameDetailVC>("201");
    ASSERT_TRUE(driver->tap(page->collectBtn));
    settle();
    EXPECT_EQ(collectTypes(), std::vector<std::string> { "2" });
    EXPECT_EQ(page->collectLab->text(), "已收藏");
    EXPECT_EQ(page->gameModel->is_favorite, 1);
    EXPECT_EQ(toasts().back(), "收藏成功！可在“我的”->[我的游戏]处查看");
    // The toast covers the bar now: the button's action is called directly.
    page->gameCollect();
    settle();
    EXPECT_EQ(requests("game_favorite_cancel").size(), 1u);
    EXPECT_EQ(page->collectLab->text(), "收藏");
    EXPECT_EQ(toasts().back(), "已取消收藏");

    // Logged out, the request answers "no_login": the login flow opens, the label stays.
    logOut();
    page->gameCollect();
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();
    EXPECT_EQ(page->collectLab->text(), "收藏");
}

// After a login the record is asked again and only the collect button follows it; the
// comment list, once shown, reloads.
TEST_F(TypePagesBar, LoginSuccessRefreshesTheCollectButton)
{
    sql("INSERT INTO game_favorites (uid, gameid) VALUES (10002, 301)");
    auto page = open<H5GameDetailVC>("301");
    EXPECT_EQ(page->collectLab->text(), "收藏");
    page->to_comment();
    settle();
    const std::size_t lists = requests("comment_game_list").size();
    const auto header = page->headView;
    logIn();
    page->loginSuccess();
    settle();
    EXPECT_EQ(requests("gameinfo").size(), 2u);
    EXPECT_EQ(page->collectLab->text(), "已收藏");
    EXPECT_EQ(page->gameModel->is_favorite, 1);
    EXPECT_EQ(page->headView, header);
    EXPECT_EQ(requests("comment_game_list").size(), lists + 1);
}

// The H5 page's play button: login first; then a silent collect and the player on the
// record's address as it is; a download error is shown instead.
TEST_F(TypePagesBar, H5PlayButtonPushesThePlayer)
{
    auto guest = open<H5GameDetailVC>("301");
    ASSERT_TRUE(driver->tap(guest->downBtn));
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();
    EXPECT_TRUE(requests("game_favorite").empty());

    logIn();
    auto page = open<H5GameDetailVC>("301");
    const std::size_t toastsBefore = toasts().size();
    ASSERT_TRUE(driver->tap(page->downBtn));
    settle();
    auto player = std::dynamic_pointer_cast<H5PlayyingVC>(navigation->topViewController());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameUrl, page->gameModel->game_download_url);
    EXPECT_EQ(collectTypes(), std::vector<std::string> { "1" });
    EXPECT_EQ(page->collectLab->text(), "已收藏");
    EXPECT_EQ(toasts().size(), toastsBefore);
    navigation->popToRootViewController(false);
    settle();

    // Played again, the game is collected already: the server refuses the collect, silently.
    auto again = open<H5GameDetailVC>("301");
    ASSERT_TRUE(driver->tap(again->downBtn));
    settle();
    EXPECT_NE(std::dynamic_pointer_cast<H5PlayyingVC>(navigation->topViewController()), nullptr);
    EXPECT_EQ(collectTypes(), (std::vector<std::string> { "1", "1" }));
    EXPECT_EQ(toasts().size(), toastsBefore);
    EXPECT_EQ(again->collectLab->text(), "已收藏");
    navigation->popToRootViewController(false);
    settle();

    sql("UPDATE game_details SET game_download_error = '游戏维护中' WHERE gameid = 301");
    auto closed = open<H5GameDetailVC>("301");
    closed->downGame();
    settle();
    EXPECT_EQ(toasts().back(), "游戏维护中");
    EXPECT_EQ(navigation->topViewController(), closed);
}

// The discount page's download: login, then a silent collect and the first guard that
// applies; install links pass the install-link check (https on a platform host, or an
// itms-services manifest there) and the signed address gets the app type through the URL
// builder.
TEST_F(TypePagesBar, DiscountDownloadFollowsTheInstallLinkRule)
{
    auto guest = open<ZKGameDetailVC>("201");
    guest->downGame();
    settle();
    EXPECT_TRUE(loginShown());
    closeLogin();

    logIn();
    const std::string web = std::string("https://") + Sandbox::Hosts::web;
    const std::string manifest = "itms-services://?action=download-manifest&url=" + web + "/m.plist";
    const std::string foreign = std::string("itms-services://?action=download-manifest&url=https://") + Sandbox::Hosts::foreign + "/m.plist";
    struct Case {
        const char* name;
        const char* games;
        const char* details;
        std::string link;
        std::string opens; // "" nothing opened
        const char* toast; // "" none
        bool installs;
    };
    const Case cases[] = {
        { "android", "client_type = 1", "is_preson_sign = 0", manifest, "", "此为安卓游戏，请使用安卓手机下载哦！", false },
        { "signed", "client_type = 0", "is_preson_sign = 1", web + "/sign?g=201", web + "/sign?g=201&app_type=200", "", false },
        { "signed foreign", "client_type = 0", "is_preson_sign = 1", std::string("https://") + Sandbox::Hosts::foreign + "/sign", "", "",
            false },
        { "repair", "client_type = 0", "is_preson_sign = 0, is_ios_lost = 1", manifest, "", "打开【Zentho游戏修复工具】查看进度！", false },
        { "install", "client_type = 0", "is_ios_lost = 0", manifest, manifest, "", true },
        { "install foreign", "client_type = 0", "is_ios_lost = 0", foreign, "", "", false },
        { "error", "client_type = 0", "game_download_error = '暂停下载'", manifest, "", "暂停下载", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        sql(std::string("UPDATE games SET ") + test.games + ", game_download_url = '" + test.link + "' WHERE gameid = 201");
        sql(std::string("UPDATE game_details SET ") + test.details + " WHERE gameid = 201");
        TestSupport::LogCapture log;
        auto page = open<ZKGameDetailVC>("201");
        const std::size_t before = opened();
        const std::size_t collects = collectTypes().size();
        const std::size_t toastsBefore = toasts().size();
        page->downGame();
        settle();
        EXPECT_EQ(collectTypes().size(), collects + 1);
        EXPECT_EQ(collectTypes().back(), "1");
        EXPECT_EQ(opened() > before ? lastOpened() : std::string(), test.opens);
        EXPECT_EQ(page->installWebView != nullptr, test.installs);
        EXPECT_EQ(driver->viewOfClass("DownView") != nullptr, test.installs);
        if (*test.toast)
            EXPECT_EQ(toasts().back(), test.toast);
        else
            EXPECT_EQ(toasts().size(), toastsBefore);
        if (test.opens.empty() && !*test.toast) {
            EXPECT_TRUE(log.contains("refused"));
        }
        // The log never shows an address's query.
        EXPECT_FALSE(log.contains("g=201"));
        navigation->popToRootViewController(false);
        for (auto view = driver->viewOfClass("DownView"); view; view = driver->viewOfClass("DownView"))
            view->removeFromSuperview();
        settle();
    }
}

// The signed-package reply (nothing on the page sends the request): the button's title and
// the tip lines of each state.
TEST_F(TypePagesBar, SignedPackageReplies)
{
    auto page = open<ZKGameDetailVC>("201");
    struct Case {
        const char* name;
        Fnd::Json reply;
        const char* title;
        std::vector<std::string> lines;
        const char* toast;
    };
    auto reply = [](const char* state, const Fnd::Json& data) { return Fnd::Json::object({ { "state", state }, { "data", data } }); };
    const Case cases[] = {
        { "waiting 4", reply("waiting", Fnd::Json::object({ { "queue_count", "4" } })), "配置中...",
            { "游戏端配置中，请耐心等待...", "* 您前面还有4人，预计12分钟" }, "" },
        { "waiting 0", reply("waiting", Fnd::Json::object({ { "queue_count", 0 } })), "立即下载", { "当前排队人数过多，请稍后再来！" }, "" },
        { "preparation", reply("preparation", Fnd::Json::object()), "配置中...", { "游戏端配置中，请耐心等待...", "* 您前面还有1人，预计3分钟" },
            "" },
        { "other", reply("refused", Fnd::Json::object()), "立即下载", {}, "未知错误" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        page->downBtn->setTitle(Fnd::Str(""));
        page->handleDownloadInfo(test.reply);
        settle();
        EXPECT_EQ(page->downBtn->currentTitle(), test.title);
        auto tip = driver->first<DownloadTipView>();
        if (test.lines.empty()) {
            EXPECT_EQ(tip, nullptr);
            EXPECT_EQ(toasts().back(), test.toast);
            continue;
        }
        ASSERT_NE(tip, nullptr);
        std::vector<std::string> lines;
        for (const auto& line : tip->strAry)
            lines.push_back(line.utf8());
        EXPECT_EQ(lines, test.lines);
        EXPECT_EQ(tip->titleStr, "  温馨提示");
        tip->removeFromSuperview();
    }

    // "ok" takes the game off the queue and loads the package's install link.
    page->setGameid(Fnd::Str("201"));
    VipDownloadManager::getInstance().saveGameId(Fnd::Str("201"));
    const std::string link = std::string("itms-services://?action=download-manifest&url=https://") + Sandbox::Hosts::web + "/p.plist";
    page->handleDownloadInfo(reply("ok", Fnd::Json::object({ { "down_url", link } })));
    EXPECT_TRUE(VipDownloadManager::getInstance().gameIds().empty());
    std::shared_ptr<UI::WebView> hidden;
    for (const auto& child : page->view()->subviews()) {
        if (auto web = std::dynamic_pointer_cast<UI::WebView>(child))
            hidden = web;
    }
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->requestedURLs().back(), link);
    EXPECT_EQ(page->downBtn->currentTitle(), "立即下载");
}

}

}
