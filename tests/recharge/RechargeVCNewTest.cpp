/*
 * Drives the recharge page on the home tab's navigation stack and checks when it requests its
 * configuration, which sheet a channel opens, how the last payment shapes quick recharge, and
 * which toast a result gives. Tests log in before opening the page, then call its methods directly
 * instead of tapping. Sheets are looked up among the subviews of the tab bar's view, so one left
 * open would be found again by a later lookup and has to be closed first. Each test ends by
 * passing the sandbox server to expectRealFlow.
 */
#include "shell/KBTabbarController.h"
#include "kernel/startup/TempData.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "screenparts/payment/PayChannelCode.h"
#include "recharge/RechargeChoseAmountView.h"
#include "recharge/RechargeEjectView.h"
#include "recharge/RechargeVCNew.h"
#include "tests/recharge/RechargeVCFixture.h"
#include "tests/support/RealFlow.h"

#include <cstdlib>

namespace RechargeTests {

namespace {

class RechargeVCNewTest : public RechargeVCFixture {
protected:
    std::shared_ptr<UI::NavigationController> homeNavigation() const
    {
        return std::dynamic_pointer_cast<UI::NavigationController>(tabs->viewControllers()[0]);
    }

    std::shared_ptr<RechargeVCNew> open()
    {
        auto page = RechargeVCNew::make();
        homeNavigation()->pushViewController(page, false);
        // Lets the requests of the first appearance finish, so callers get a page whose lists have
        // been loaded.
        settle();
        return page;
    }

    template<class T>
    std::shared_ptr<T> sheetOnTabs() const
    {
        // Returns the first subview of the wanted type, or null when there is none, which tests
        // also use to show that no sheet opened.
        for (const auto& child : tabs->view()->subviews())
            if (auto sheet = std::dynamic_pointer_cast<T>(child))
                return sheet;
        return nullptr;
    }

    void closeSheets()
    {
        // Iterates over a copy, because removing a child changes the subview list and would
        // invalidate the loop's iterators.
        for (const auto& child : std::vector(tabs->view()->subviews()))
            if (std::dynamic_pointer_cast<RechargeEjectView>(child) || std::dynamic_pointer_cast<RechargeChoseAmountView>(child))
                child->removeFromSuperview();
    }
};

// The configuration loads on the first appearance and again only for another user.
TEST_F(RechargeVCNewTest, ReloadsOnlyOnAUserChange)
{
    logIn("demo002", "demo456");
    auto page = open();
    EXPECT_EQ(count("pay_gold_page"), 1u);
    EXPECT_EQ(page->userNameLabel()->attributedText()->string(), "储值用户：demo002");

    // Calling this directly acts as a return to the page. With the same user the count stays at 1;
    // after the login as demo001 below, the same call raises it to 2.
    page->viewWillAppear(false);
    settle();
    EXPECT_EQ(count("pay_gold_page"), 1u);

    logIn("demo001", "demo123");
    page->viewWillAppear(false);
    settle();
    EXPECT_EQ(count("pay_gold_page"), 2u);
    page->updateUI();
    EXPECT_EQ(page->userNameLabel()->attributedText()->string(), "储值用户：demo001");
    TestSupport::expectRealFlow(server);
}

// The grid: logged in with the lists loaded, the four families open the pay-channel sheet and
// the other four the amount sheet on the real pay channel; without lists a toast and no sheet.
TEST_F(RechargeVCNewTest, ChannelGridOpensTheRightSheet)
{
    logIn();
    auto page = open();
    struct Case {
        int tag;
        bool channelSheet;
        const char* channel;
    };
    // Tags with true expect the channel sheet and need no code. The others name the channel whose
    // code, turned into a number, must be the amount sheet's payType.
    const Case cases[] = { { 1001, false, PayChannelCode::payPal }, { 1002, true, nullptr }, { 1003, true, nullptr },
        { 1004, true, nullptr }, { 1005, false, PayChannelCode::myCard }, { 1006, false, PayChannelCode::gash },
        { 1007, false, PayChannelCode::weChat }, { 1009, true, nullptr } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        page->selectTypeBtnClick(c.tag);
        if (c.channelSheet) {
            auto sheet = sheetOnTabs<RechargeEjectView>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_FALSE(sheet->rowButtons().empty());
        } else {
            auto sheet = sheetOnTabs<RechargeChoseAmountView>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->payType, std::atoi(c.channel));
            // Of the amount sheets, only the one for 1001, PayPal, is in US dollars.
            EXPECT_EQ(sheet->isUsdRecharge, c.tag == 1001);
        }
        closeSheets();
    }

    // Tag 1005 opened the amount sheet in the loop above, so the emptied list is what makes the
    // difference here. This comes after the loop because the page is the same one.
    page->lists.cnyData = Fnd::Json::array({});
    page->selectTypeBtnClick(1005);
    EXPECT_EQ(sheetOnTabs<RechargeChoseAmountView>(), nullptr);
    EXPECT_EQ(toasts().back(), "网络请求不通，请重试！");
    TestSupport::expectRealFlow(server);
}

// Quick recharge: the row shows for the pay types it repeats; the last payment picks the sheet.
TEST_F(RechargeVCNewTest, QuickRechargeFollowsTheLastPayment)
{
    struct Case {
        const char* paytype;
        const char* codeId;
        RechargeVCNew::QuickChoice choice;
    };
    // The sub-code can change the choice within one pay type: 6 with "58" gives 2, with "59" gives
    // 4 and with "0" gives 7. Likewise 7 gives 9 with "60" but 0 with "0". The last number is
    // nonzero in just two cases, 7/60 and 8/0.
    const Case cases[] = {
        { "4", "1", { 2, "1", 0 } },
        { "6", "58", { 2, "58", 0 } },
        { "4", "44", { 3, "44", 0 } },
        { "6", "59", { 4, "59", 0 } },
        { "7", "60", { 9, "60", 3 } },
        { "1", "0", { 5, "0", 0 } },
        { "2", "0", { 1, "0", 0 } },
        { "3", "0", { 6, "0", 0 } },
        { "6", "0", { 7, "0", 0 } },
        { "8", "0", { 9, "0", 1 } },
        { "7", "0", { 0, "0", 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paytype << "/" << c.codeId);
        EXPECT_EQ(RechargeVCNew::quickChoice(c.paytype, c.codeId), c.choice);
    }

    logIn();
    auto page = open();
    // No earlier payment: the row is hidden and the exchange note sits under its line.
    EXPECT_TRUE(page->quickButton()->isHidden());
    EXPECT_EQ(page->exchangeNote()->frame().minY(), page->quickLine()->frame().maxY() + 5);

    // The reply is handed straight to the page, with no request to the server. Its pay type and
    // sub-code are numbers here, while quickChoice above takes them as texts.
    page->applyPayConfig(Fnd::Json::object({ { "state", "ok" },
        { "data", Fnd::Json::object({ { "pay_success_arr", Fnd::Json::object({ { "currency_code", "TWD" }, { "paytype", 7 },
                                                                  { "paytype_code_id", 60 } }) } }) } }));
    EXPECT_FALSE(page->quickButton()->isHidden());
    // The visible row needs room, so the note moves down from the 5 points below the line that it
    // had while the row was hidden.
    EXPECT_GT(page->exchangeNote()->frame().minY(), page->quickLine()->frame().maxY() + 5);
    page->quickPay();
    auto sheet = sheetOnTabs<RechargeChoseAmountView>();
    ASSERT_NE(sheet, nullptr);
    // Payment 7/60 maps to { 9, "60", 3 } in the table above; the sub-code and the final 3 arrive
    // in the sheet as paytype_code_id and molpayType.
    EXPECT_EQ(sheet->payType, std::atoi(PayChannelCode::razerGold));
    EXPECT_EQ(sheet->paytype_code_id.utf8(), "60");
    EXPECT_EQ(sheet->molpayType, 3);
    EXPECT_TRUE(sheet->isQuickPay);
    closeSheets();

    // A pay type outside the repeated ones hides the row even with a known sub-code.
    page->applyPayConfig(Fnd::Json::object({ { "state", "ok" },
        { "data", Fnd::Json::object({ { "pay_success_arr", Fnd::Json::object({ { "currency_code", "TWD" }, { "paytype", 4 },
                                                                  { "paytype_code_id", 1 } }) } }) } }));
    // Payment 4/1 has a choice of 2 in the table, so a known choice alone does not show the row;
    // the pay type has to be a repeated one too.
    EXPECT_TRUE(page->quickButton()->isHidden());
    TestSupport::expectRealFlow(server);
}

// Results: the web cashier's state and "PayResult" texts (without "&" the only part is read;
// without "=" a failure).
TEST_F(RechargeVCNewTest, PayResultsToasts)
{
    logIn();
    auto page = open();
    page->toPaydoVC(Fnd::Str(""));
    settle();
    EXPECT_NE(std::dynamic_pointer_cast<PayDoVC>(homeNavigation()->topViewController()), nullptr);
    // Takes the cashier page off again, so the results below reach the recharge page while it is
    // on top.
    homeNavigation()->popToViewController(page, false);
    settle();

    struct Case {
        const char* result;
        bool failed;
    };
    // In "a=1&result=0" the 0 of the second part decides, not the 1 of the first. "a&b" has two
    // parts but no value, and the empty text has neither, so both fail.
    const Case cases[] = { { "a=1&result=0", false }, { "a=1&result=1", true }, { "result=0", false }, { "a&b", true }, { "", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const std::size_t before = toasts().size();
        page->PayResult(Fnd::Json::object({ { "result", c.result } }));
        driver->advance(3.1);
        const auto shown = toasts();
        // The count must have grown as well, since the last toast's text alone could be a failure
        // left from an earlier case.
        EXPECT_EQ(shown.size() > before && shown.back() == "储值失败", c.failed);
        // Moves the virtual clock on before the next case takes its starting count.
        driver->advance(5);
    }
    page->payData(Fnd::Json::object({ { "state", "1" } }));
    driver->advance(3.1);
    EXPECT_EQ(toasts().back(), "储值成功");
    TestSupport::expectRealFlow(server);
}

}

}
