#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseScrollView.h"
#include "kernel/base/NavView.h"
#include "kernel/util/LimitTimeText.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/GameHeadView.h"
#include "gamedetail/gifts/BTGiftScroll.h"
#include "gamedetail/tabs/BTActScroll.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Outcome.h"
#include "platform/services/Pasteboard.h"
#include "platform/services/ShareSheetStandIn.h"
#include "platform/services/VideoPlayerController.h"
#include "platform/services/VideoPlayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "sandbox/Hosts.h"
#include "tests/gamedetail/GameDetailFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"

#include <cstdint>
#include <limits>
#include <string>

namespace GameDetailTests {

namespace {

class GameDetailPage : public GameDetailFixture {
protected:
    std::int64_t now() const { return Fnd::RunLoop::main().clock().wallSeconds(); }
};

// The count-downs' texts at the edges of their rules, the detail page's and the offer modules'
// (in both divisions of the days); the end is the callers' to show. A day count past the
// largest int shows that int with the hours left in the day, never the end.
TEST(GameDetailCountDown, TextsByTimeLeft)
{
    struct Case {
        std::int64_t left;
        const char* detail;
        const char* module; // null: the modules show their own end
    };
    const Case cases[] = {
        { 90000, "距结束1天1小时", "1天1小时" },
        { 88200, "距结束1天", "1天" },
        { 86400, "距结束1天", "1天" },
        { 3600, "距结束1小时", "1小时" },
        { 3601, "距结束2小时", "2小时" },
        { 3570, "距结束60分钟", "60分钟" },
        { 1, "距结束1分钟", "1分钟" },
        { 0, "已过期", nullptr },
        { -5, "已过期", nullptr },
        { 3650LL * 86400 + 5 * 3600, "距结束3650天5小时", "3650天5小时" },
        { 9'000'000'000'000'000'000LL, "距结束2147483647天16小时", "2147483647天16小时" },
        { std::numeric_limits<std::int64_t>::max(), "距结束2147483647天16小时", "2147483647天16小时" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.left);
        EXPECT_EQ(BTGameDetailVC::countDownText(test.left), test.detail);
        if (!test.module)
            continue;
        EXPECT_EQ(LimitTimeText::remaining(test.left), test.module);
        EXPECT_EQ(LimitTimeText::remaining(test.left, true), test.module);
    }
}

// The strip of a discount game counts down every second on the page's clock; a BT game, a
// flash kind above 5 and an end time below 1000 get no strip or an empty label.
TEST_F(GameDetailPage, LimitedTimeStripAndItsCountDown)
{
    sql("UPDATE game_details SET flash_discount_endtime = '" + std::to_string(now() + 90000) + "' WHERE gameid = 201");
    auto page = openGame("201");
    ASSERT_NE(page->m_flashDiscountView, nullptr);
    EXPECT_EQ(page->m_commendLimitedTitle->text(), "距结束1天1小时");
    driver->advance(1800);
    EXPECT_EQ(page->m_commendLimitedTitle->text(), "距结束1天");

    struct Case {
        const char* name;
        const char* change;
        const char* game;
        bool strip;
    };
    const Case cases[] = {
        { "BT game in a flash offer", "UPDATE games SET is_flash = 1 WHERE gameid = 101", "101", false },
        { "flash kind 6", "UPDATE game_details SET flash_type = 6 WHERE gameid = 201", "201", false },
        { "flash kind 5", "UPDATE game_details SET flash_type = 5 WHERE gameid = 201", "201", true },
        { "not in a flash offer", "UPDATE games SET is_flash = 0 WHERE gameid = 202", "202", false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        sql(test.change);
        auto other = openGame(test.game);
        EXPECT_EQ(other->m_flashDiscountView != nullptr, test.strip);
    }

    sql("UPDATE game_details SET flash_type = 2, flash_discount_endtime = '0' WHERE gameid = 201");
    auto ended = openGame("201");
    ASSERT_NE(ended->m_commendLimitedTitle, nullptr);
    EXPECT_TRUE(ended->m_commendLimitedTitle->text().utf8().empty());
    TestSupport::expectRealFlow(server);
}

// The voucher bar is 32 high only for an amount above 0, and the open-server view follows it.
TEST_F(GameDetailPage, VoucherBarHeights)
{
    const std::pair<const char*, double> cases[] = { { "0", 0 }, { "", 0 }, { "(null)", 0 }, { "-3", 0 }, { "128", 32 } };
    for (const auto& [amount, height] : cases) {
        SCOPED_TRACE(amount);
        sql(std::string("UPDATE games SET coupon_amount = '") + amount + "' WHERE gameid = 102");
        auto page = openGame("102");
        ASSERT_NE(page->m_couponBtnView, nullptr);
        EXPECT_DOUBLE_EQ(page->m_couponBtnView->frame().height(), height);
        const double gap = height > 0 ? 10 : 0;
        EXPECT_DOUBLE_EQ(page->m_gameOpenServerView->frame().y(), page->m_couponBtnView->frame().maxY() + gap);
    }
    TestSupport::expectRealFlow(server);
}

// Tab titles carry their counts; games that are not BT count the automatic-discount entry too,
// unless they hide their discount (the H5 games).
// The page opens on the tab that showBtnType names.
TEST_F(GameDetailPage, TabTitlesAndTheOpeningTab)
{
    struct Case {
        const char* game;
        const char* act;
    };
    const Case cases[] = { { "101", "活动(2)" }, { "201", "活动(3)" }, { "301", "活动(1)" } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.game);
        auto page = openGame(test.game);
        EXPECT_EQ(page->gameActBtn->currentTitle(), test.act);
        for (const auto& tab : { page->gameWelfareBtn, page->gameActBtn, page->gameGiftBtn })
            EXPECT_TRUE(tab->titleLabel()->adjustsFontSizeToFitWidth());
    }
    sql("UPDATE games SET hide_discount_label = 1 WHERE gameid = 201");
    EXPECT_EQ(openGame("201")->gameActBtn->currentTitle(), "活动(2)");
    EXPECT_EQ(openGame("104")->gameGiftBtn->currentTitle(), "礼包");

    auto gifts = openGame("101", [](BTGameDetailVC& page) { page.setShowBtnType("card"); });
    driver->advance(1);
    EXPECT_NE(gifts->giftScrollView, nullptr);
    EXPECT_DOUBLE_EQ(gifts->orangeLine->frame().midX(), gifts->gameGiftBtn->frame().midX());
    auto acts = openGame("101", [](BTGameDetailVC& page) { page.setShowBtnType("activity"); });
    driver->advance(1);
    EXPECT_NE(acts->actScrollView, nullptr);
    EXPECT_EQ(acts->giftScrollView, nullptr);
    TestSupport::expectRealFlow(server);
}

// Without a video the bar is opaque with the title; with one it starts see-through and the
// header starts under the video.
TEST_F(GameDetailPage, BarAndHeaderFollowTheVideo)
{
    UI::HttpImageFetcher::install(Fnd::Environment::current());
    auto plain = openGame("102");
    EXPECT_FALSE(plain->m_isHaveVideo);
    EXPECT_FALSE(plain->navView->titleLab()->isHidden());
    auto video = openGame("101");
    EXPECT_TRUE(video->m_isHaveVideo);
    EXPECT_TRUE(video->navView->titleLab()->isHidden());
    EXPECT_DOUBLE_EQ(video->headView->frame().y(), 375.0 * 9 / 16);
    ASSERT_NE(video->videoPlayBtn, nullptr);
    // The cover picture comes from the video host over https.
    bool coverServed = false;
    for (const auto& request : server.requests())
        coverServed = coverServed || (request.path == "/frame/101.jpeg" && request.host == Sandbox::Hosts::web);
    EXPECT_TRUE(coverServed);
    // The cover button starts the player.
    video->setupPlayer();
    ASSERT_NE(video->player, nullptr);
    EXPECT_EQ(video->player->currentPlayerManager()->assetURL(), video->gameModel->video_url);
    TestSupport::expectRealFlow(server);
}

// A refused load shows the server's message and keeps a bar with a back button, so the page
// can be left.
// After a refusal and after a failed transfer the page stays empty with its way out; before its
// record comes it is empty, and the record then fills it.
TEST_F(GameDetailPage, RefusedLoadKeepsTheWayOut)
{
    struct Case {
        const char* name;
        const char* gameid;
        bool serverError;
        const char* toast;
    };
    const Case cases[] = {
        { "refused", "999", false, "游戏不存在" },
        { "server error", "101", true, "网络连接失败，请检查您的网络" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.serverError)
            TestSupport::putReply(server, "gameinfo", TestSupport::ReplyKind::ServerError);
        auto page = openGame(test.gameid);
        EXPECT_EQ(page->headView, nullptr);
        EXPECT_EQ(page->downBtn, nullptr);
        EXPECT_EQ(toasts(), std::vector<std::string> { test.toast });
        ASSERT_NE(page->navView, nullptr);
        EXPECT_TRUE(driver->tap(page->navView->backBtn()));
        settle();
        EXPECT_NE(navigation->topViewController(), page);
        driver->advance(5); // the toast goes
    }

    TestSupport::putReply(server, "gameinfo", TestSupport::ReplyKind::Held);
    auto page = BTGameDetailVC::make();
    page->setGameid(Fnd::Str("101"));
    navigation->pushViewController(page, false);
    ASSERT_TRUE(TestSupport::turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_EQ(page->headView, nullptr);
    EXPECT_EQ(page->downBtn, nullptr);
    server.releaseHeld();
    settle();
    EXPECT_NE(page->headView, nullptr);
    EXPECT_NE(page->downBtn, nullptr);
    TestSupport::expectRealFlow(server);
}

// Collecting and uncollecting reach the sandbox and survive a reload of the page.
TEST_F(GameDetailPage, CollectAndUncollectSurviveAReload)
{
    logIn();
    auto page = openGame("102");
    EXPECT_EQ(page->collectLab->text(), "收藏");
    EXPECT_TRUE(driver->tap(page->collectBtn));
    settle();
    EXPECT_EQ(page->collectLab->text(), "已收藏");
    EXPECT_EQ(toasts().back(), "收藏成功！可在“我的”->[我的游戏]处查看");

    auto again = openGame("102");
    EXPECT_EQ(again->gameModel->is_favorite, 1);
    EXPECT_EQ(again->collectLab->text(), "已收藏");
    again->gameCollect();
    settle();
    EXPECT_EQ(again->collectLab->text(), "收藏");
    EXPECT_EQ(toasts().back(), "已取消收藏");
    EXPECT_EQ(openGame("102")->collectLab->text(), "收藏");

    logOut();
    auto loggedOut = openGame("102");
    loggedOut->gameCollect();
    settle();
    EXPECT_EQ(loggedOut->collectLab->text(), "收藏");
    TestSupport::expectRealFlow(server);
}

// Share: a completed share says so; a cancelled one copies text and link.
TEST_F(GameDetailPage, ShareCompletionAndCancel)
{
    auto page = openGame("102");
    auto& sheet = Svc::ShareSheetStandIn::shared();
    sheet.setOutcome(Svc::Outcome::success());
    page->to_share();
    settle();
    EXPECT_EQ(toasts().back(), "分享成功！");

    sheet.setOutcome(Svc::Outcome::cancel());
    page->to_share();
    settle();
    EXPECT_EQ(toasts().back(), "分享失败，内容已复制，可用其他方式分享给好友");
    const std::string copied = Svc::Pasteboard::general().string().utf8();
    EXPECT_EQ(copied.rfind("我在Zentho游戏发现好玩的游戏《龙渊剑歌》https://", 0), 0u) << copied;
    EXPECT_NE(copied.find("tgid="), std::string::npos);

    // A game with its own share page shares that page.
    auto own = openGame("101");
    own->to_share();
    settle();
    EXPECT_NE(Svc::Pasteboard::general().string().utf8().find("/page/activity/spring.html"), std::string::npos);
    TestSupport::expectRealFlow(server);
}

}

}
