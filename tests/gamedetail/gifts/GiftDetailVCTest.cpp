/*
 * Exercises the detail screen of a single gift pack: its requirement lines, its language handling
 * and its claim button. open() gives the screen a GiftModel built from JSON and pushes it on the
 * host's navigation stack, after which the tests search the visible texts or call getGift()
 * directly. The login state decides where a claim goes: to the login screen, or to the server,
 * which answers with a code or a refusal. The requirement lines come from a static function and
 * are checked without a screen.
 */
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "gamedetail/gifts/GetGiftSuccessView.h"
#include "gamedetail/gifts/GiftDetailVC.h"
#include "kernel/models/GiftModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/support/RealFlow.h"
#include "usercenter/MyInfoCenterVC.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

class GiftDetailVCTest : public DetailTabsFixture {
protected:
    std::shared_ptr<GiftDetailVC> open(const Fnd::Json& record)
    {
        auto screen = GiftDetailVC::make();
        // The record is set before the push, so the screen already has its pack when it comes on
        // show.
        screen->setGiftModel(GiftModel::modelWithDict(record));
        host->navigationController()->pushViewController(screen, false);
        settle();
        return screen;
    }
};

TEST_F(GiftDetailVCTest, RequirementLines)
{
    // Calls the static function with a model alone, so these checks need neither navigation nor a
    // request.
    auto lines = [](const Fnd::Json& record) { return GiftDetailVC::requirementLines(*GiftModel::modelWithDict(record)); };
    auto summed = lines(Fnd::Json::object({ { "need_pay_type", 1 }, { "need_pay_total", "100" }, { "need_pay_begin", "1709251200" },
        { "need_pay_end", "0" } }));
    ASSERT_EQ(summed.size(), 3u);
    EXPECT_EQ(summed[0], "1.活动期间累计充值达到100元，可领取该礼包");
    // An end of "0" means no time limit and hides the begin as well: the line reads "长期有效"
    // although a begin is given.
    EXPECT_EQ(summed[1], "2.活动时间为：长期有效");
    EXPECT_EQ(summed[2], "3.该礼包领完即止，达到要求的亲亲请尽快领取哦");
    // Calendar years, in the device's time zone (+08:00): 2024-12-31 16:00 UTC is 2025-01-01.
    auto single = lines(Fnd::Json::object({ { "need_pay_type", 0 }, { "need_pay_total", "648" }, { "need_pay_begin", "1735660800" },
        { "need_pay_end", "1735747200" } }));
    // need_pay_type picks the wording: 1 above gives "累计充值", a sum over the period, and 0 gives
    // "单笔充值", one payment.
    EXPECT_EQ(single[0], "1.活动期间单笔充值达到648元，可领取该礼包");
    // The two stamps are 86400 seconds apart, which is why the end is the same hour one day later.
    EXPECT_EQ(single[1], "2.活动时间为：2025-01-01 00:00~2025-01-02 00:00");
}

// In the traditional script the record's texts are converted; the screen's own texts, the
// requirement lines among them, stay as written.
TEST_F(GiftDetailVCTest, TraditionalScriptConvertsOnlyTheRecordsTexts)
{
    // Stored before open(), so the setting is in place while the screen builds its texts.
    Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hant"));
    open(Fnd::Json::object({ { "cardid", "1102" }, { "cardname", "累充礼包" }, { "cardkucun", "5" }, { "card_type", 2 },
        { "need_pay_type", 1 }, { "need_pay_total", "100" }, { "need_pay_end", "0" }, { "cardcontent", "钻石×300，金币×1000" },
        { "cardusage", "联系客服领取" }, { "youxiaoqi", "长期有效" } }));
    // "长期有效" occurs here inside a line of the screen's own and below as the record's validity. The
    // first must stay as written while the second is converted, so the origin of a text decides
    // and not its wording.
    for (const char* own : { "1.活动期间累计充值达到100元，可领取该礼包", "2.活动时间为：长期有效", "3.该礼包领完即止，达到要求的亲亲请尽快领取哦",
             "礼包内容", "有效期", "领取礼包" }) {
        SCOPED_TRACE(own);
        EXPECT_TRUE(driver->viewWithText(own, false));
        const std::string converted = ZMChineseConvert::languageAutoConvert(Fnd::Str(own));
        // A text that conversion leaves unchanged is bound to be found, as the line above just
        // required, so its absence can be asked for only when the two forms differ.
        if (converted != own) {
            EXPECT_FALSE(driver->viewWithText(converted, false));
        }
    }
    for (const char* recorded : { "钻石×300，金币×1000", "联系客服领取", "长期有效" }) {
        SCOPED_TRACE(recorded);
        const std::string converted = ZMChineseConvert::languageAutoConvert(Fnd::Str(recorded));
        // Guards the sample itself: a text with no different traditional form would pass the next
        // check without proving any conversion.
        ASSERT_NE(converted, recorded);
        EXPECT_TRUE(driver->viewWithText(converted, false));
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(GiftDetailVCTest, ClaimButtonSendsGetcardWhateverTheStock)
{
    auto screen = open(Fnd::Json::object({ { "cardid", "1104" }, { "cardname", "单笔648元礼包" }, { "cardkucun", "0" }, { "card_type", 2 },
        { "cardcontent", "钻石×30000" }, { "cardusage", "联系客服领取" }, { "need_pay_end", "0" } }));
    EXPECT_TRUE(driver->viewWithText("库存：0"));
    // A status bar higher than 20 adds 34 below the button. On a screen 667 high with a bar of 20
    // the top is 667 - 60 = 607; with 812 and 44 it is 812 - 60 - 34 = 718.
    const double allowance = UI::Screen::main().statusBarHeight() > 20 ? 34 : 0;
    EXPECT_EQ(screen->claimBtn()->frame().minY(), UI::Screen::main().height() - 60 - allowance);
    // The button hangs directly on the screen's view, so it does not move with scrolled content.
    EXPECT_EQ(screen->claimBtn()->superview().get(), screen->view().get());

    // Logged out: the login opens, nothing is sent.
    screen->getGift();
    settle();
    EXPECT_TRUE(requests("getcard").empty());
    auto root = UI::rootViewController(*window);
    ASSERT_TRUE(root->presentedViewController());
    // The login screen is removed before logIn() so that the second claim starts from the detail
    // screen again.
    root->dismissViewController(false);
    settle();

    logIn();
    screen->getGift();
    settle();
    // The record says stock "0", yet the request goes out: the screen leaves it to the server to
    // decide on stock.
    ASSERT_EQ(requests("getcard").size(), 1u);
    EXPECT_EQ(requests("getcard")[0].decoded->value("cardid"), "1104");
    // Out of stock on the server: its refusal as a toast, the screen unchanged.
    EXPECT_EQ(toasts(), (std::vector<std::string> { "礼包已领完" }));
    EXPECT_TRUE(driver->viewWithText("库存：0"));
    TestSupport::expectRealFlow(server);
}

TEST_F(GiftDetailVCTest, SuccessfulClaimLeadsToMyGifts)
{
    logIn();
    auto screen = open(Fnd::Json::object({ { "cardid", "1101" }, { "cardname", "首充6元礼包" }, { "cardkucun", "480" }, { "card_type", 2 } }));
    screen->getGift();
    settle();
    std::shared_ptr<GetGiftSuccessView> popUp;
    // Here the pop-up is a child of the detail screen's own view, so the search starts there and
    // not at the root view.
    for (const auto& view : screen->view()->subviews())
        if (auto found = std::dynamic_pointer_cast<GetGiftSuccessView>(view))
            popUp = found;
    ASSERT_TRUE(popUp);
    popUp->to_myGift();
    settle();
    auto top = std::dynamic_pointer_cast<MyInfoCenterVC>(host->navigationController()->topViewController());
    ASSERT_TRUE(top);
    // The user centre must open with showType 1, so arriving at the right screen is not enough.
    EXPECT_EQ(top->showType, 1);
    EXPECT_FALSE(popUp->superview());
    TestSupport::expectRealFlow(server);
}

}
