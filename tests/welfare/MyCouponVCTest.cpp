/*
 * Checks the voucher page end to end: its three tabs, the drawing of its tickets, paging, odd and
 * refused replies, and the panel that redeems a code. The tests tap buttons or call the page, let
 * the run loop settle, then compare the page's list, its cells and the requests the sandbox
 * recorded. The sandbox's data and clock are shared by client and server, so rows added by SQL or
 * a moved wall clock show up in the next reply. A page keeps the list it has until it asks again.
 */
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "tests/support/RealFlow.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/ReplyKind.h"
#include "welfare/CardModel.h"
#include "welfare/CouponUesActionView.h"
#include "welfare/MyCouponCell.h"
#include "welfare/MyCouponVC.h"

#include <string>
#include <vector>

namespace LedgerTests {

class MyCouponVCTest : public LedgerFixture {
protected:
    std::shared_ptr<MyCouponVC> open(const std::string& user = "demo001")
    {
        if (user != "demo001") // logged in by the fixture
            logIn(user, "demo456");
        auto page = MyCouponVC::make();
        push(page);
        return page;
    }
    // Reads the page's models and not its cells, so the whole list can be compared in order,
    // including rows that are scrolled out of view.
    static std::vector<std::string> titles(const MyCouponVC& page)
    {
        std::vector<std::string> found;
        for (const auto& card : page.couponAry)
            found.push_back(card->coupon_name.utf8());
        return found;
    }
    // The layout pass comes first because a table has no cells to hand out before it. The result
    // is null for a row without a cell or with a cell of another class, so callers assert it
    // before use.
    std::shared_ptr<MyCouponCell> cell(const MyCouponVC& page, int row)
    {
        page.couponTable()->layoutIfNeeded();
        return std::dynamic_pointer_cast<MyCouponCell>(page.couponTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
    static bool loadMoreShown(const MyCouponVC& page) { return !page.couponTable()->refreshFooter()->isHidden(); }
    // The picture may not exist yet, and a missing one counts as not shown.
    static bool pictureShown(const MyCouponVC& page) { return page.noneImg() && !page.noneImg()->isHidden(); }
    // The fields of the last "coupon_record" request.
    std::string lastAsked(const std::string& key)
    {
        auto asked = requests("coupon_record");
        // The marker stands for no request or one whose fields could not be decoded. It differs
        // from an empty field, which matters because "need_count" is expected to be empty.
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
    // Twenty more unused vouchers for demo001, older than its three.
    void manyVouchers()
    {
        // The counter i runs from 1 to 20 and is taken off the claim time, so each row is one
        // second older than the one before and the order is fixed. With the user's three vouchers
        // that makes 23: a page of 12, a page of 11 and nothing on the third.
        sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
            "INSERT INTO voucher_claims (uid, coupon_id, claimed, expires) SELECT 10001, 2306, 1700000000 - i, 1924963199 FROM n");
    }
};

TEST_F(MyCouponVCTest, EachTabAsksForItsListAndDrawsItsTickets)
{
    auto page = open();
    EXPECT_EQ(page->title().utf8(), "我的优惠券");
    ASSERT_EQ(requests("coupon_record").size(), 1u);
    EXPECT_EQ(lastAsked("list_type"), "unused");
    EXPECT_EQ(lastAsked("need_count"), "");
    EXPECT_EQ(lastAsked("page"), "1");
    EXPECT_EQ(lastAsked("pagecount"), "12");
    EXPECT_EQ(titles(*page), (std::vector<std::string> { "三国点将录 满20减8", "星际指挥官 满50减15", "通用首充券 满10减5" }));
    EXPECT_EQ(page->unusedBtn()->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->usedBtn()->backgroundColor(), Gfx::Color::rgb(0xFFFFFF));

    // Row 1 is the second title above, 50 less 15, so the amount reads 15 and the condition reads
    // 50.
    auto first = cell(*page, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->numLab->text().utf8(), "￥15");
    EXPECT_EQ(first->useLab1->text().utf8(), "满50元可用");
    EXPECT_EQ(first->useLab2->text().utf8(), "星际指挥官");
    EXPECT_EQ(first->view1->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_TRUE(first->tipImg2->isHidden());
    EXPECT_EQ(first->tipImg1->image(), UI::Image::named("bt_mob_tip7"));
    EXPECT_EQ(first->useBtn->textColor(), Gfx::Color::rgb(0x2A89FE));
    // The amount, the notch and the body fill the ticket's card edge to edge.
    ASSERT_TRUE(first->body->superview());
    // Each piece must start exactly where the one before it ends, from the card's left edge at 0
    // to its full width, so a gap or an overlap anywhere fails one of these lines.
    EXPECT_DOUBLE_EQ(first->view1->frame().minX(), 0);
    EXPECT_DOUBLE_EQ(first->lineImg->frame().minX(), first->view1->frame().maxX());
    EXPECT_DOUBLE_EQ(first->body->frame().minX(), first->lineImg->frame().maxX());
    EXPECT_DOUBLE_EQ(first->body->frame().maxX(), first->body->superview()->bounds().width());
    // The expiry and range lines each level with their dot; the hint on the range's line.
    std::vector<double> dots;
    // The dots are found by their size of 6 by 6. The comparison below depends on subview order,
    // with the expiry's dot ahead of the range's, and it also fails if a further view of that size
    // is added.
    for (const auto& child : first->body->subviews())
        if (child->frame().size == Gfx::Size { 6, 6 })
            dots.push_back(child->frame().midY());
    EXPECT_EQ(dots, (std::vector<double> { first->timeLab->frame().midY(), first->useLab2->frame().midY() }));
    EXPECT_DOUBLE_EQ(first->useBtn->frame().midY(), first->useLab2->frame().midY());

    struct Tab {
        std::shared_ptr<UI::Button> button;
        const char* listType;
        const char* title;
        const char* stamp;
    };
    // Both tabs must ask for page 1 again under their own list type, turn grey and show their own
    // stamp, while the unused tab loses its blue.
    for (const Tab& tab : { Tab { page->usedBtn(), "used", "通用8元券 满30可用", "bt_mob_tip2" },
             Tab { page->expiryBtn(), "expired", "新人礼券 满6减3", "bt_mob_tip3" } }) {
        SCOPED_TRACE(tab.listType);
        ASSERT_TRUE(driver->tap(tab.button));
        settle();
        EXPECT_EQ(lastAsked("list_type"), tab.listType);
        EXPECT_EQ(lastAsked("need_count"), "");
        EXPECT_EQ(lastAsked("page"), "1");
        EXPECT_EQ(lastAsked("pagecount"), "12");
        EXPECT_EQ(titles(*page), std::vector<std::string> { tab.title });
        EXPECT_EQ(tab.button->backgroundColor(), Gfx::Color::rgb(0x288DFF));
        EXPECT_EQ(page->unusedBtn()->backgroundColor(), Gfx::Color::rgb(0xFFFFFF));
        auto row = cell(*page, 0);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->view1->backgroundColor(), Gfx::Color::rgb(0xDCDCDC));
        EXPECT_EQ(row->titleLab->textColor(), Gfx::Color::rgb(0x999999));
        EXPECT_FALSE(row->tipImg2->isHidden());
        EXPECT_EQ(row->tipImg2->image(), UI::Image::named(tab.stamp));
        EXPECT_EQ(row->lineImg->image(), UI::Image::named("bt_mob_line1"));
        EXPECT_EQ(row->tipImg1->image(), UI::Image::named("bt_mob_tip8"));
        EXPECT_EQ(row->useBtn->textColor(), Gfx::Color::rgb(0x999999));
    }
    // A type outside the three tabs draws the expired ticket.
    auto row = cell(*page, 0);
    ASSERT_TRUE(row);
    for (const std::int32_t showType : { 0, 4, -1 }) {
        SCOPED_TRACE(showType);
        // Drawing the cell as type 1 first takes it out of the grey look it already has from the
        // expired tab. Without this step the checks would pass even if the second call changed
        // nothing.
        row->setCellData(page->couponAry.front(), 1);
        row->setCellData(page->couponAry.front(), showType);
        EXPECT_EQ(row->view1->backgroundColor(), Gfx::Color::rgb(0xDCDCDC));
        EXPECT_EQ(row->titleLab->textColor(), Gfx::Color::rgb(0x999999));
        EXPECT_FALSE(row->tipImg2->isHidden());
        EXPECT_EQ(row->tipImg2->image(), UI::Image::named("bt_mob_tip3"));
        EXPECT_EQ(row->tipImg1->image(), UI::Image::named("bt_mob_tip8"));
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(MyCouponVCTest, AClaimedVoucherIsUnusedUntilBothClocksPassItsExpiry)
{
    logIn("demo002", "demo456");
    bool claimed = false;
    // The callbacks write to a local by reference, so the run loop must settle before the flag is
    // read and before the test returns.
    GameApi::getGameVoucher(
        2001, [&](const Fnd::Json& reply) { claimed = reply["state"].text() == "ok"; }, [](const Fnd::Json&) { ADD_FAILURE() << "no login"; },
        [](const HTTPError&) { ADD_FAILURE() << "transport"; });
    settle();
    ASSERT_TRUE(claimed);
    std::int64_t expires = 0;
    // The expiry is read from the stored row and not computed here, so the test does not depend on
    // how long a claimed voucher lasts.
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT expires FROM voucher_claims WHERE uid = 10002 AND coupon_id = 2001");
        ASSERT_EQ(rows.size(), 1u);
        expires = std::get<std::int64_t>(rows[0].at("expires"));
    });

    auto page = MyCouponVC::make();
    push(page);
    ASSERT_FALSE(page->couponAry.empty());
    EXPECT_EQ(page->couponAry.front()->coupon_name.utf8(), "星河战纪 满30减10");
    EXPECT_EQ(page->couponAry.front()->gameid.utf8(), "101");
    EXPECT_EQ(page->couponAry.front()->expiry.utf8(), Sandbox::Clock::format(expires, "%Y-%m-%d %H:%M"));

    // One second past the expiry is enough. The page still holds its old list at this point, so it
    // has to be refreshed before the voucher can be missing from it.
    Fnd::Clock::main().setWallTime(static_cast<double>(expires + 1));
    EXPECT_EQ(server.clock().now(), expires + 1) << "the sandbox follows the client's wall clock";
    page->refreshFirstPage();
    settle();
    for (const auto& title : titles(*page))
        EXPECT_NE(title, "星河战纪 满30减10");
    ASSERT_TRUE(driver->tap(page->expiryBtn()));
    settle();
    ASSERT_FALSE(page->couponAry.empty());
    EXPECT_EQ(page->couponAry.front()->coupon_name.utf8(), "星河战纪 满30减10");
    TestSupport::expectRealFlow(server);
}

TEST_F(MyCouponVCTest, AFailedLoadMoreAsksForTheSamePageAgain)
{
    // The rows must be there before the page opens, because the first page is fetched by the push.
    // Of the 23 vouchers it then holds 12, and the footer offers more.
    manyVouchers();
    auto page = open();
    ASSERT_EQ(page->couponAry.size(), 12u);
    EXPECT_TRUE(loadMoreShown(*page));

    TestSupport::putReply(server, "coupon_record", TestSupport::ReplyKind::Closed, -1);
    page->loadNextPage();
    settle();
    server.clearFaults();
    EXPECT_EQ(lastAsked("page"), "2");
    EXPECT_EQ(page->page, 1) << "a failed page does not move the counter";
    EXPECT_EQ(page->couponAry.size(), 12u);
    EXPECT_TRUE(pictureShown(*page)) << "a transport failure shows the picture over the rows";

    // A refused page is asked for again too.
    auto real = server.handlers().find("coupon_record");
    ASSERT_TRUE(real);
    answer("coupon_record", R"({"state":"error","msg":"稍后再试","data":""})");
    page->loadNextPage();
    settle();
    EXPECT_EQ(page->page, 1);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "稍后再试");
    EXPECT_EQ(page->couponAry.size(), 12u);

    server.handlers().add("coupon_record", *real);
    page->loadNextPage();
    settle();
    EXPECT_EQ(lastAsked("page"), "2") << "the failed page is asked for again";
    // The second page brings the remaining 11 to the 12 already held. The counter has now moved
    // on, so the next call asks for page 3, which adds no rows and hides the footer.
    EXPECT_EQ(page->couponAry.size(), 23u);
    EXPECT_FALSE(pictureShown(*page));
    page->loadNextPage();
    settle();
    EXPECT_EQ(lastAsked("page"), "3");
    EXPECT_EQ(page->couponAry.size(), 23u);
    EXPECT_FALSE(loadMoreShown(*page)) << "past the last page";
    TestSupport::expectRealFlow(server);
}

TEST_F(MyCouponVCTest, ListsThatAreNoArraysEmptyListsAndRefusedTabs)
{
    struct Case {
        const char* data;
        bool tableShown;
    };
    // The first case puts a piece of text where the list belongs, the second an empty list. Both
    // show the picture, but the text also hides the table and its footer, while the empty list
    // leaves them in view.
    for (const Case& c : { Case { "\"\"", false }, Case { "[]", true } }) {
        SCOPED_TRACE(c.data);
        answer("coupon_record", std::string(R"({"state":"ok","msg":"","data":)") + c.data + "}");
        auto page = MyCouponVC::make();
        push(page);
        EXPECT_TRUE(page->couponAry.empty());
        EXPECT_EQ(!page->couponTable()->isHidden(), c.tableShown);
        EXPECT_EQ(loadMoreShown(*page), c.tableShown);
        EXPECT_TRUE(pictureShown(*page));
        EXPECT_EQ(page->noneImg()->image(), UI::Image::named("qj_none2"));
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(MyCouponVCTest, ARefusedTabKeepsTheOldRowsInTheNewColours)
{
    auto page = open();
    ASSERT_EQ(page->couponAry.size(), 3u);
    // The tab's type changes with the tap and does not wait for a good reply. The refusal leaves
    // the three unused vouchers in the list, and they are drawn as type 2, in grey.
    answer("coupon_record", R"({"state":"error","msg":"系统繁忙","data":""})");
    ASSERT_TRUE(driver->tap(page->usedBtn()));
    settle();
    EXPECT_EQ(page->couponAry.size(), 3u);
    EXPECT_EQ(page->showType, 2);
    auto row = cell(*page, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->view1->backgroundColor(), Gfx::Color::rgb(0xDCDCDC));
    EXPECT_FALSE(pictureShown(*page));
}

TEST_F(MyCouponVCTest, TheCodePanelSendsTheCodeAsTyped)
{
    auto page = open();
    // Opening the panel hides the table and takes the blue off the unused tab, as the page is then
    // on none of the checked lists.
    page->exchageCard();
    settle();
    ASSERT_TRUE(page->exchangeView());
    EXPECT_FALSE(page->exchangeView()->isHidden());
    EXPECT_TRUE(page->couponTable()->isHidden());
    EXPECT_EQ(page->unusedBtn()->backgroundColor(), Gfx::Color::rgb(0xFFFFFF));

    // An empty field is stopped in the client: a toast appears and no request leaves.
    ASSERT_TRUE(driver->tapText("兑换"));
    settle();
    EXPECT_TRUE(requests("coupon_code_activate").empty());
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "请输入兑换码");

    struct Case {
        const char* typed;
        const char* toast;
        const char* left;
    };
    // The leading space is part of the code that is sent, so the first case is unknown to the
    // server and its text stays in the field for correction. The second is accepted and clears the
    // field.
    for (const Case& c : { Case { " WELCOME10", "兑换码不存在", " WELCOME10" }, Case { "WELCOME10", "兑换成功", "" } }) {
        SCOPED_TRACE(c.typed);
        page->codeText()->setText(Fnd::Str(c.typed));
        driver->advance(1); // past the repeated-tap guard and the last toast
        ASSERT_TRUE(driver->tapText("兑换"));
        settle();
        ASSERT_FALSE(requests("coupon_code_activate").empty());
        ASSERT_TRUE(requests("coupon_code_activate").back().decoded);
        EXPECT_EQ(requests("coupon_code_activate").back().decoded->value("code"), c.typed);
        EXPECT_EQ(toasts().back(), c.toast);
        EXPECT_EQ(page->codeText()->text().utf8(), c.left);
    }
    driver->advance(1);
    // Going back to the tab closes the panel and loads the list again, which is how the voucher
    // just redeemed comes to stand first.
    ASSERT_TRUE(driver->tap(page->unusedBtn()));
    settle();
    EXPECT_TRUE(page->exchangeView()->isHidden());
    EXPECT_FALSE(page->couponTable()->isHidden());
    ASSERT_FALSE(page->couponAry.empty());
    EXPECT_EQ(page->couponAry.front()->coupon_name.utf8(), "兑换码专享券 满20减10");
    TestSupport::expectRealFlow(server);
}

}
