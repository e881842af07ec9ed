#include <filesystem> // Config.h names std::filesystem::path

#include "kernel/models/GameModel.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "recharge/RechargeSuccessBannerView.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>


namespace DetailTabsTests {

class RechargeSuccessBannerViewTest : public DetailTabsFixture {
protected:
    // The sandbox's hosts are the platform's, so its install links are accepted.
    RechargeSuccessBannerViewTest() { Fnd::Config::shared().set("net.platformHostSuffixes", Fnd::Json::array({ Sandbox::Hosts::domain })); }
    ~RechargeSuccessBannerViewTest() override { AppDelegate::shared().rechargeAdList = Fnd::Json::array({}); }

    // The banner over the screen, as the tab bar shows it, for this first ad.
    std::shared_ptr<RechargeSuccessBannerView> show(const Fnd::Json& ad, bool waitForGame = true)
    {
        AppDelegate::shared().rechargeAdList = Fnd::Json::array({ ad });
        auto banner = RechargeSuccessBannerView::make(UI::Screen::main().bounds());
        window->addSubview(banner);
        if (waitForGame)
            settle();
        return banner;
    }

    static Fnd::Json voucherAd(const char* couponId)
    {
        return Fnd::Json::object({ { "page_type", "gameinfo" }, { "content", couponId }, { "appid", "1" },
            { "param", Fnd::Json::object({ { "gameid", 101 }, { "game_type", 1 } }) } });
    }

    static Fnd::Json pictureAd()
    {
        return Fnd::Json::object({ { "page_type", "url" }, { "pic", "https://web.sandbox.test/img/ad.png" }, { "appid", "1" },
            { "param", Fnd::Json::object({ { "target_url", "https://www.zentho.com/act/recharge" } }) } });
    }

    bool shown(const std::shared_ptr<RechargeSuccessBannerView>& banner) const { return banner->superview() != nullptr; }
};

TEST_F(RechargeSuccessBannerViewTest, VoucherClaimedDownloadedAndClosed)
{
    logIn();
    auto banner = show(voucherAd("2001"));
    auto asked = requests("gameinfo");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].decoded->value("gameid"), "101");
    EXPECT_EQ(banner->validityLabel()->text(), "仅限《星河战纪》使用");
    ASSERT_TRUE(banner->amountLabel()->attributedText());
    EXPECT_EQ(banner->amountLabel()->attributedText()->string(), "10元");
    EXPECT_EQ(banner->claimBtn()->currentTitle(), "立即领取");
    EXPECT_FALSE(banner->card2());

    // The claim: the voucher is claimed, the game's download starts, the banner is gone at once.
    ASSERT_TRUE(driver->tap(banner->claimBtn()));
    EXPECT_FALSE(shown(banner));
    settle();
    auto claims = requests("get_coupon");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].decoded->value("coupon_id"), "2001");
    EXPECT_TRUE(driver->viewOfClass("DownView", false));
    EXPECT_EQ(toasts().back(), "领取成功");

    // Claimed already: "下载", and the tap only downloads.
    auto again = show(voucherAd("2001"));
    EXPECT_EQ(again->claimBtn()->currentTitle(), "下载");
    again->rechargeSuccessClick_1();
    settle();
    EXPECT_EQ(requests("get_coupon").size(), 1u);
    EXPECT_FALSE(shown(again));
}

TEST_F(RechargeSuccessBannerViewTest, ClaimRefusalsAfterTheBannerHasGone)
{
    // Without a real name the claim opens the real-name screen, without a toast.
    logIn("demo001", "demo123");
    auto banner = show(voucherAd("2002"));
    ASSERT_EQ(banner->claimBtn()->currentTitle(), "立即领取");
    banner->rechargeSuccessClick_1();
    settle();
    ASSERT_EQ(requests("get_coupon").size(), 1u);
    auto top = driver->topViewController();
    ASSERT_TRUE(top);
    EXPECT_STREQ(top->className(), "VerifyRealNameVC");
    EXPECT_TRUE(toasts().empty());

    // Any other refusal shows its message.
    server.withDatabase([](Sandbox::Database& database) { database.run("UPDATE vouchers SET remain = 0 WHERE coupon_id = 2003"); });
    logIn();
    auto gone = show(voucherAd("2003"));
    // None left: the title is "下载" and nothing is claimed.
    EXPECT_EQ(gone->claimBtn()->currentTitle(), "下载");
    gone->getCoupon(2003);
    settle();
    EXPECT_EQ(toasts().back(), "代金券已领完");
}

TEST_F(RechargeSuccessBannerViewTest, ClaimBeforeTheGameArrivesClaimsNothing)
{
    logIn();
    TestSupport::putReply(server, "gameinfo", TestSupport::ReplyKind::Held);
    auto banner = show(voucherAd("2001"), false);
    ASSERT_TRUE(TestSupport::turnUntil([&] { return server.heldCount() == 1; }, "the held game record"));
    // The placeholder line until the record arrives.
    EXPECT_EQ(banner->validityLabel()->text(), "仅限《女神联盟2-送万充女神》使用");
    banner->rechargeSuccessClick_1();
    EXPECT_FALSE(shown(banner));
    server.releaseHeld();
    settle();
    EXPECT_TRUE(requests("get_coupon").empty());
    EXPECT_FALSE(driver->viewOfClass("DownView", false));

    // A voucher the game does not list: nothing to claim, the download still starts.
    auto other = show(voucherAd("9999"));
    EXPECT_EQ(other->amountLabel()->text(), "");
    EXPECT_EQ(other->claimBtn()->currentTitle(), "立即领取");
    other->rechargeSuccessClick_1();
    settle();
    EXPECT_TRUE(requests("get_coupon").empty());
    EXPECT_TRUE(driver->viewOfClass("DownView", false));
}

TEST_F(RechargeSuccessBannerViewTest, PictureOpensItsLinkOnlyFromTheLinkArea)
{
    auto banner = show(pictureAd());
    EXPECT_TRUE(requests("gameinfo").empty());
    ASSERT_TRUE(banner->card2());
    EXPECT_FALSE(banner->card1());
    // A tap on the card outside the link area does nothing.
    const auto card = banner->card2()->frame();
    driver->tapAt({ card.minX() + 10, card.minY() + 10 });
    EXPECT_TRUE(shown(banner));
    ASSERT_TRUE(driver->tap(banner->linkBtn()));
    settle();
    EXPECT_FALSE(shown(banner));
    auto top = driver->topViewController();
    auto web = std::dynamic_pointer_cast<QJWebVC>(top);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL, "https://www.zentho.com/act/recharge");
    EXPECT_EQ(web->backFlag, "1");

    // The dimmed area around the card closes the banner.
    auto dimmed = show(pictureAd());
    driver->tapAt({ 5, 5 });
    EXPECT_FALSE(shown(dimmed));
}

TEST_F(RechargeSuccessBannerViewTest, CountsDownFromFiveAndClosesAtTheSixthTick)
{
    auto banner = show(pictureAd());
    EXPECT_EQ(banner->countDownLabel()->text(), "");
    std::vector<std::string> seen;
    for (int tick = 1; tick <= 5; ++tick) {
        driver->advance(1);
        seen.push_back(banner->countDownLabel()->text().utf8());
        EXPECT_TRUE(shown(banner)) << tick;
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "自动关闭 (5秒)", "自动关闭 (4秒)", "自动关闭 (3秒)", "自动关闭 (2秒)", "自动关闭 (1秒)" }));
    driver->advance(1);
    EXPECT_FALSE(shown(banner));
    // Closed: no tick follows.
    driver->advance(3);
    EXPECT_EQ(banner->countDownLabel()->text(), "自动关闭 (1秒)");
}

}
