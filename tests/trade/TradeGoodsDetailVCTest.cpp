/*
 * Drives a trade listing's detail page against the sandbox server and checks what the viewer sees,
 * what was sent and what the database then holds. A typical test picks the account, opens a page
 * by listing id, taps texts on the screen, lets the replies settle and then compares labels,
 * recorded requests and rows. The account has to be chosen before the page is opened, because the
 * same listing reads differently to its seller, its buyer and a stranger. Two table tests go
 * deeper: one alters the loaded model and rebuilds the header on a single page, the other computes
 * the bottom bar from a bare model without a page.
 */
#include "account/VerifyRealNameVC.h"
#include "api/facades/TradeApi.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/GoodsModel.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Text16.h"
#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ReplyKind.h"
#include "trade/TradeBuyGoodsVC.h"
#include "trade/TradeRuleView2.h"
#include "screenparts/lists/TradeCell.h"
#include "trade/TradeDetailTipView.h"
#include "trade/TradeGoodsDetailVC.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeUseDescriptionVC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The assertions lean on seeded listings: 760 is on sale at 100, 762 waits for review, 713 was
// refused and 715 is sold to demo002. Changing one of these in the seed breaks the tests that name
// it.
class TradeGoodsDetailVCTest : public LedgerTests::LedgerFixture {
protected:
    // Pushes a detail page and returns it once its replies are in. The id and the picture are set
    // before the push, since the page loads by gid and later hands the picture on to the purchase
    // page. A failed load still returns the page, with its views unset.
    std::shared_ptr<TradeGoodsDetailVC> open(std::int32_t gid)
    {
        auto page = TradeGoodsDetailVC::make();
        page->gid = gid;
        page->goods_pic = Fnd::Str("https://pic.example/cover.png");
        push(page);
        driver->advance(0.5);
        settle();
        return page;
    }
    // Knows two passwords: demo002 gets its own, and any other name is tried with demo123.
    void relogIn(const std::string& name) { logIn(name, name == "demo002" ? "demo456" : "demo123"); }
    // The texts the bar shows, state first.
    std::vector<std::string> barTexts(const TradeGoodsDetailVC& page) const
    {
        // Reads just the direct children of the bar, in subview order, and skips those without
        // text. The order is part of what callers compare, so adding the bar's views in another
        // sequence fails the tests.
        std::vector<std::string> texts;
        for (const auto& view : page.downView->subviews())
            if (auto text = TestSupport::Driver::textOf(*view); !text.isNil() && !text.isEmpty())
                texts.push_back(text.utf8());
        return texts;
    }
    // Searches the whole screen and keeps a match only if it lies under the header, because the
    // same words can stand elsewhere too: "已出售" is both a stamp in the header and a state in the
    // bar.
    bool headShows(const TradeGoodsDetailVC& page, const std::string& text) const
    {
        for (const auto& view : driver->viewsWithText(text, false))
            if (view->isDescendantOfView(page.headView.get()))
                return true;
        return false;
    }
    // Returns the first column of the first row. No row gives 0, which a query on a wrong gid
    // would also give, and a column that is not an integer makes std::get throw; select a single
    // integer column.
    std::int64_t column(const std::string& sql)
    {
        std::int64_t value = 0;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(sql, {});
            if (!rows.empty())
                value = std::get<std::int64_t>(rows.front().begin()->second);
        });
        return value;
    }
    // An empty string means that no toast was shown, so comparing with an expected message fails
    // cleanly instead of reading from an empty list.
    std::string lastToast() const
    {
        auto shown = toasts();
        return shown.empty() ? std::string() : shown.back();
    }
    // The assertion leaves only this helper, not the calling test: after a missed tap the test is
    // marked failed but runs on with the next line.
    void tap(std::string_view text)
    {
        driver->advance(0.3);
        ASSERT_TRUE(driver->tapText(text)) << text;
        settle();
    }
};

// Follows one price change through the sheet, the server, the open page and the database, first
// with a wrong password and then with the right one.
TEST_F(TradeGoodsDetailVCTest, TheSellerRepricesWithTheLoginPassword)
{
    auto page = open(760);
    ASSERT_TRUE(page->goodsModel);
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "出售中", "改价", "下架" }));
    EXPECT_EQ(page->priceLab->attributedText()->string(), "￥100");
    EXPECT_TRUE(page->priceLab->adjustsFontSizeToFitWidth());
    tap("改价");
    auto sheet = page->priceView;
    ASSERT_TRUE(sheet && sheet->superview());
    // 5% of 100 is exactly the minimum fee of 5, so 95.00 remains.
    EXPECT_EQ(sheet->priceLab->attributedText()->string(), "（手续费5%，最低5钱包）出售可得95.00钱包");

    // The field is emptied first, so that the typed price does not depend on what the sheet put
    // there.
    sheet->priceText->setText(Fnd::Str(""));
    ASSERT_TRUE(driver->typeText(sheet->priceText, "150"));
    // The fee line follows the typing: 5% of 150 is 7.50, above the minimum of 5, which leaves
    // 142.50.
    EXPECT_EQ(sheet->priceLab->attributedText()->string(), "（手续费5%，最低5钱包）出售可得142.50钱包");
    // Positions count characters from 0: the text up to "得" fills 0 to 16, so 17 is the "1" of
    // 142.50. Only the amount is red; the character before it carries no colour of its own.
    // Rewording the sentence shifts both positions.
    EXPECT_EQ(sheet->priceLab->attributedText()->attributesAt(17).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_EQ(sheet->priceLab->attributedText()->attributesAt(16).color, std::nullopt);

    // A wrong password: the server's refusal, the field emptied, the sheet open, the price kept.
    ASSERT_TRUE(driver->typeText(sheet->codeText, "wrong"));
    tap("确定");
    EXPECT_EQ(lastToast(), "密码错误");
    EXPECT_EQ(sheet->codeText->text().utf8(), "");
    EXPECT_TRUE(sheet->superview());
    EXPECT_EQ(column("SELECT goods_price FROM trade_goods WHERE gid = 760"), 100);

    ASSERT_TRUE(driver->typeText(sheet->codeText, "demo123"));
    tap("确定");
    auto sent = requests("trade_modify_goods_price");
    // The refused attempt was sent as well, so there are two requests, and the last is the one
    // with the right password.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().decoded->value("goods_price"), "150");
    EXPECT_EQ(sent.back().decoded->value("gid"), "760");
    // The label and the model both take the new price on the page that is already open, without
    // loading it again.
    EXPECT_EQ(page->priceLab->attributedText()->string(), "￥150");
    EXPECT_EQ(page->goodsModel->goods_price, 150);
    // The sheet needs time to leave, so its superview is checked only after the clock has moved
    // on.
    driver->advance(0.5);
    settle();
    EXPECT_FALSE(sheet->superview());
    EXPECT_EQ(column("SELECT goods_price FROM trade_goods WHERE gid = 760"), 150);
    TestSupport::expectRealFlow(server);
}

// Delisting asks first, then changes the bar on the open page. The alert for this listing has an
// empty title and puts its numbered notes in the message, aligned left.
TEST_F(TradeGoodsDetailVCTest, DelistingLeadsToOffShelfWithModify)
{
    auto page = open(761);
    tap("下架");
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title().utf8(), "");
    EXPECT_EQ(alert->messageAlignment(), Gfx::TextAlignment::Left);
    EXPECT_NE(alert->message().utf8().find("①下架商品后"), std::string::npos);
    // The alert's "下架" (the bar's button lies under the alert).
    auto actions = driver->viewsWithText("下架");
    ASSERT_FALSE(actions.empty());
    // Of the views with this text the last one found is taken, which is the alert's own button.
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(actions.back()));
    driver->advance(0.5);
    settle();
    // Exactly one request shows that opening the alert sends nothing and that confirming it sends
    // once.
    ASSERT_EQ(requests("trade_goods_off").size(), 1u);
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "已下架", "修改" }));
    const double W = UI::Screen::main().width();
    // With a single button left, "修改" takes the rightmost place, where "下架" stood before. The bar
    // table below fixes the same offsets.
    EXPECT_EQ(driver->viewWithTag(TradeGoodsDetailVC::Modify)->frame().x(), W - 75);
    // The header keeps its stamp until the next load.
    EXPECT_TRUE(headShows(*page, "信息已审核"));
    // -2 is the status that the bar shows as "已下架".
    EXPECT_EQ(column("SELECT status FROM trade_goods WHERE gid = 761"), -2);
    TestSupport::expectRealFlow(server);
}

// One sold listing seen by both sides. The row is stored with status 10, yet the buyer's bar reads
// "已购买", which the bar table gives for status 5, so the status a page works with depends on who
// asks.
TEST_F(TradeGoodsDetailVCTest, BuyerAndSellerSeeTheSoldListingTheirWay)
{
    relogIn("demo002");
    auto page = open(715);
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "已购买", "如何使用" }));
    EXPECT_TRUE(headShows(*page, "二级密码：xy8866"));
    // The table ends where the bar begins, so its last row cannot be hidden under the bar.
    EXPECT_EQ(page->tradeTable->frame().maxY(), page->downView->frame().y());
    tap("如何使用");
    driver->advance(0.5);
    auto description = std::dynamic_pointer_cast<TradeUseDescriptionVC>(navigation->topViewController());
    ASSERT_TRUE(description);
    for (const char* step : { "1", "2", "3", "4", "使用自己的APP账号登录游戏", "登录角色" })
        EXPECT_TRUE(driver->viewWithText(step)) << step;
    // From step 1 to step 4 there are three steps down, 60 points in all.
    EXPECT_EQ(driver->viewWithText("4")->frame().y() - driver->viewWithText("1")->frame().y(), 60);
    navigation->popViewController(false);
    settle();

    relogIn("demo001");
    page = open(715);
    // The seller gets the state alone: the instructions for use are offered to the buyer. Both of
    // them see the second password.
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "已出售" }));
    EXPECT_TRUE(headShows(*page, "二级密码：xy8866"));
    EXPECT_TRUE(headShows(*page, "已出售"));

    // Another buyer sees neither the password nor a way to buy.
    relogIn("demo002");
    page = open(710);
    EXPECT_TRUE(headShows(*page, "二级密码：购买后可查看"));
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "确认购买" }));
    TestSupport::expectRealFlow(server);
}

// Checks the header from top to bottom on listing 760: pictures, price, the related goods under
// them and the optional "更多" button.
TEST_F(TradeGoodsDetailVCTest, HeaderShowsScreenshotsAndTheRelatedGoods)
{
    relogIn("demo002");
    auto page = open(760);
    const double W = UI::Screen::main().width();
    ASSERT_EQ(page->imgView->subviews().size(), 2u);
    // A picture without a width is drawn square.
    EXPECT_DOUBLE_EQ(page->imgView->subviews()[0]->frame().width(), W - 30);
    EXPECT_DOUBLE_EQ(page->imgView->subviews()[0]->frame().height(), W - 30);
    // The second picture keeps its proportions, 750 high to 1334 wide. On a screen 375 wide it is
    // 345 wide and about 194 high; with the square one at 345 and 40 for the spacing, the column
    // comes to about 579.
    EXPECT_DOUBLE_EQ(page->imgView->subviews()[1]->frame().height(), (W - 30) * 750 / 1334);
    EXPECT_DOUBLE_EQ(page->imgView->frame().height(), (W - 30) + (W - 30) * 750 / 1334 + 40);
    // The second picture starts below a full square one, so the table is scrolled to bring it
    // under the tap.
    page->tradeTable->setContentOffset({ 0, 400 });
    settle();
    ASSERT_TRUE(driver->tap(page->imgView->subviews()[1]));
    auto shown = Svc::PhotoBrowserStandIn::shared().lastCall("show").arguments;
    // The index counts from 0, so 1 is the second picture. The browser receives both pictures, not
    // just the one tapped.
    EXPECT_EQ(shown["currentIndex"].intValue(), 1);
    EXPECT_EQ(shown["imageCount"].intValue(), 2);

    auto list = requests("trade_goods_list_v2");
    ASSERT_EQ(list.size(), 1u);
    // The page leaves itself out of its related goods by sending its own id as rm_gid; without it
    // listing 760 would be free to appear under itself.
    EXPECT_EQ(list[0].decoded->value("rm_gid"), "760");
    EXPECT_EQ(list[0].decoded->value("gameid"), "105");
    EXPECT_EQ(list[0].decoded->value("pagecount"), "3");
    EXPECT_EQ(list[0].decoded->value("scene"), "normal");
    ASSERT_EQ(page->goodsAry.size(), 1u);
    EXPECT_EQ(page->goodsAry[0]["gid"].intValue(), 761);
    EXPECT_TRUE(headShows(*page, "灵狐物语的相关商品"));
    // The price stands right under its heading.
    std::shared_ptr<UI::View> heading;
    // "售价" may also stand outside the header, so only the one inside it counts as the heading.
    for (const auto& view : driver->viewsWithText("售价", false))
        if (view->isDescendantOfView(page->headView.get()))
            heading = view;
    ASSERT_TRUE(heading);
    EXPECT_DOUBLE_EQ(heading->frame().maxY(), page->priceLab->frame().minY());
    // The page was opened without a block for "更多".
    EXPECT_FALSE(driver->viewWithText("更多"));
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), page->imgView->frame().maxY() + 70);

    // A related row opens its own page.
    page->tradeTable->setContentOffset({ 0, page->headView->frame().height() - 200 });
    // The related row lies under the tall header and has to be scrolled in before its cell exists
    // and can be tapped.
    settle();
    auto row = std::dynamic_pointer_cast<TradeCell>(page->tradeTable->cellForRowAtIndexPath(UI::IndexPath { 0, 0 }));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->tap(row));
    driver->advance(0.5);
    settle();
    auto related = std::dynamic_pointer_cast<TradeGoodsDetailVC>(navigation->topViewController());
    // Both pages have the same class, so the cast alone would also pass if nothing had been
    // pushed; the comparison with the first page rules that out.
    ASSERT_TRUE(related && related != page);
    EXPECT_EQ(related->gid, 761);

    // Opened with a block, "更多" stands on the related title's line.
    auto withMore = TradeGoodsDetailVC::make();
    // Built by hand instead of with open(), because the flag and the block must be in place before
    // the header is made.
    withMore->gid = 760;
    withMore->moreFlag = 1;
    withMore->moreGameGoodsClick = [](Fnd::Str, Fnd::Str) { };
    push(withMore);
    settle();
    std::shared_ptr<UI::View> title, more;
    for (const auto& view : driver->viewsWithText("灵狐物语的相关商品", false))
        if (view->isDescendantOfView(withMore->headView.get()))
            title = view;
    // Only a button is accepted, since a label with the same text could match too and its frame
    // would not be the one to compare.
    for (const auto& view : driver->viewsWithText("更多", false))
        if (std::dynamic_pointer_cast<UI::Button>(view) && view->isDescendantOfView(withMore->headView.get()))
            more = view;
    ASSERT_TRUE(title && more);
    EXPECT_DOUBLE_EQ(more->frame().minY(), title->frame().minY());
    EXPECT_DOUBLE_EQ(more->frame().height(), title->frame().height());
    TestSupport::expectRealFlow(server);
}

// A listing still in review leaves out parts of the header, and what follows has to move up
// instead of leaving a hole.
TEST_F(TradeGoodsDetailVCTest, AListingInReviewHasNoDescriptionGapAndNoPasswordLine)
{
    auto page = open(762);
    EXPECT_TRUE(headShows(*page, "等待客服审核"));
    // The waiting line has no grey caption: all of it is dark.
    auto waiting = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("等待客服审核", false));
    ASSERT_TRUE(waiting && waiting->attributedText());
    EXPECT_EQ(waiting->attributedText()->attributesAt(0).color, Gfx::Color::rgb(0x232323));
    EXPECT_FALSE(headShows(*page, "二级密码：购买后可查看"));
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "待审核", "修改", "下架" }));
    // The title is followed straight by the screenshots' column.
    auto title = driver->viewWithText("【灵狐物语 待审核号】");
    ASSERT_TRUE(title);
    // Ten points separate the title from the pictures. A description, even an empty one that still
    // took up space, would push the column lower.
    EXPECT_DOUBLE_EQ(page->imgView->frame().y(), title->frame().maxY() + 10);
    // A submitted listing asks before delisting, with a title.
    tap("下架");
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_TRUE(alert);
    // The title depends on the state: the listing on sale above gets an empty one with its notes
    // in the message, a submitted one gets this question.
    EXPECT_EQ(alert->title().utf8(), "确定下架商品吗？");
    TestSupport::expectRealFlow(server);
}

// The header by state, viewer, password flag, game type and closed game, rebuilt on one page.
TEST_F(TradeGoodsDetailVCTest, TheHeaderFollowsStateViewerPasswordTypeAndClosedGame)
{
    relogIn("demo002");
    auto page = open(710);
    ASSERT_TRUE(page->goodsModel);
    const double W = UI::Screen::main().width();
    // A null stamp or password line means that nothing of that kind may be shown at all, while the
    // time line is expected in each row.
    struct Case {
        std::int32_t status, seller, password, type, closed;
        const char* time; // the time line's start
        const char* stamp;
        const char* passwordLine;
    };
    // Status 1 and 2 wait, 5 and 10 show the deal time, the rest the listing time. Only 3 and 4
    // carry the checked stamp and only 10 the sold one. Without the password flag there is no
    // password line; with it, the seller or a viewer with status 5 reads "pw66" and others the
    // hint to buy first.
    const Case cases[] = {
        { 1, 1, 1, 1, 0, "等待客服审核", nullptr, "二级密码：pw66" },
        { 2, 0, 1, 1, 0, "等待客服审核", nullptr, "二级密码：购买后可查看" },
        { 3, 0, 1, 3, 0, "上架：", "信息已审核", "二级密码：购买后可查看" },
        { 4, 0, 0, 1, 1, "上架：", "信息已审核", nullptr },
        { 5, 0, 1, 1, 0, "成交：", nullptr, "二级密码：pw66" },
        { 10, 0, 1, 3, 1, "成交：", "已出售", "二级密码：购买后可查看" },
        { -2, 1, 0, 1, 0, "上架：", nullptr, nullptr },
        { -1, 0, 1, 2, 0, "上架：", nullptr, "二级密码：购买后可查看" },
        { 0, 0, 1, 0, 0, "上架：", nullptr, "二级密码：购买后可查看" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " seller " << c.seller << " type " << c.type << " closed " << c.closed);
        GoodsModel& goods = *page->goodsModel;
        goods.goods_status = c.status;
        goods.is_seller = c.seller;
        goods.has_xh_passwd = c.password;
        goods.xh_passwd = Fnd::Str("pw66");
        goods.game_type = c.type;
        goods.game_is_close = c.closed;
        // Rebuilds the header from the altered model without a new request, so each row also
        // checks that nothing of the previous row's header is left behind.
        page->addHeadView();
        std::vector<std::shared_ptr<UI::View>> views;
        // Walks the whole tree below the header, because the texts can sit at any depth. It is a
        // std::function so that the lambda can call itself.
        std::function<void(const std::shared_ptr<UI::View>&)> collect = [&](const std::shared_ptr<UI::View>& view) {
            views.push_back(view);
            for (const auto& sub : view->subviews())
                collect(sub);
        };
        collect(page->headView);
        // Compares whole texts, or with prefix only the start: the time line goes on after "上架："
        // or "成交：", so an exact comparison would miss it.
        auto find = [&](const std::string& text, bool prefix) -> std::shared_ptr<UI::View> {
            for (const auto& view : views) {
                const std::string shown = TestSupport::Driver::textOf(*view).utf8();
                if (prefix ? shown.rfind(text, 0) == 0 : shown == text)
                    return view;
            }
            return nullptr;
        };
        EXPECT_TRUE(find(c.time, true));
        // The three openings exclude each other, so finding the right one is not enough: the other
        // two must be absent.
        for (const char* other : { "等待客服审核", "上架：", "成交：" })
            if (std::string(other) != c.time)
                EXPECT_FALSE(find(other, true)) << other;
        for (const char* stamp : { "信息已审核", "已出售" }) {
            auto shown = find(stamp, false);
            // Compares presence with expectation in both directions, so a stamp that should not be
            // there fails just like a missing one. A null stamp makes the right side false for
            // both texts.
            EXPECT_EQ(shown != nullptr, c.stamp && std::string(c.stamp) == stamp) << stamp;
            if (shown)
                EXPECT_DOUBLE_EQ(shown->frame().maxX(), W - 15);
        }
        // Looked up by its start, so a password line with the wrong ending is noticed even where
        // none is expected.
        EXPECT_EQ(find("二级密码：", true) != nullptr, c.passwordLine != nullptr);
        if (c.passwordLine)
            EXPECT_TRUE(find(c.passwordLine, false));
        EXPECT_EQ(find("H5游戏", false) != nullptr, c.type == 3);
        // The download button depends on the closed flag alone, not on status, viewer or game
        // type.
        EXPECT_EQ(find("下载", false) != nullptr, c.closed != 1);
    }
}

// Takes one buyer through the purchase button's gates in turn: real-name check missing, check
// done, and logged out. The login is dropped last because the steps before it need the account.
TEST_F(TradeGoodsDetailVCTest, TheBuyerPassesTheLoginAndRealNameGates)
{
    AppDelegate::shared().is_cn_ip = "1";
    relogIn("demo002");
    auto page = open(710);

    // Without the device's re-verification: the real-name page, in re-verification mode.
    tap("确认购买");
    driver->advance(0.5);
    settle();
    std::shared_ptr<VerifyRealNameVC> verify;
    // The real-name page is presented inside a navigation controller of its own, so the search
    // looks at the top of each presented one. The inner variable hides the fixture's navigation
    // only within this condition.
    for (const auto& controller : driver->presentedChain())
        if (auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(controller))
            verify = std::dynamic_pointer_cast<VerifyRealNameVC>(navigation->topViewController());
    ASSERT_TRUE(verify);
    EXPECT_TRUE(verify->IsAgainVerify);
    EXPECT_EQ(verify->type, 1);
    // The real-name page is presented, not pushed, so the detail page is still on top of the stack
    // and can be used again after the dismissal.
    EXPECT_EQ(navigation->topViewController(), page);
    verify->dismissViewController(false);
    settle();

    // With it: the purchase page with the rules overlay, the record and the opener's picture.
    Fnd::UserDefaults::standard().setString(VerifyRealNameVC::tradeVerifyDefaultsKey, "1");
    bool bought = false;
    // Set before the tap, so that the purchase page can be given a block that leads back here.
    page->buySuccess = [&bought] { bought = true; };
    tap("确认购买");
    driver->advance(0.5);
    auto buy = std::dynamic_pointer_cast<TradeBuyGoodsVC>(navigation->topViewController());
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->is_showAlert, 1);
    // Compares pointers: the purchase page works on the very same model object, so a change made
    // there shows here too.
    EXPECT_EQ(buy->goodsModel, page->goodsModel);
    EXPECT_EQ(buy->pic.utf8(), "https://pic.example/cover.png");
    ASSERT_TRUE(buy->buySuccess);
    // Called directly in place of a real payment; it shows that success on the purchase page
    // reaches the block set on the detail page.
    buy->buySuccess();
    EXPECT_TRUE(bought);
    // The purchase page's rules overlay lies over the navigation controller's view.
    for (const auto& view : navigation->view()->subviews())
        if (std::dynamic_pointer_cast<TradeRuleView2>(view))
            view->removeFromSuperview();
    navigation->popViewController(false);
    settle();

    // Logged out: the login flow, nothing pushed.
    TempData::setuserdata(nullptr);
    // The depth is taken after logging out and before the tap, so equality afterwards means that
    // the tap pushed nothing.
    const auto stackDepth = navigation->viewControllers().size();
    tap("确认购买");
    driver->advance(0.5);
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), stackDepth);
    EXPECT_FALSE(driver->presentedChain().empty());
    TestSupport::expectRealFlow(server);
}

// For a refused listing the state text is itself a link, which its underline shows, and it opens
// the trade rules in the web page.
TEST_F(TradeGoodsDetailVCTest, ARefusedListingsStateOpensTheTradeNotes)
{
    auto page = open(713);
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "审核未通过", "修改" }));
    auto state = driver->viewWithText("审核未通过");
    ASSERT_TRUE(state);
    EXPECT_EQ(std::dynamic_pointer_cast<UI::Label>(state)->attributedText()->attributesAt(0).underline, true);
    ASSERT_TRUE(driver->tap(state));
    driver->advance(0.5);
    settle();
    auto web = std::dynamic_pointer_cast<QJWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL.utf8(), UserApi::webURL("/index.php/gf/trade"));
    TestSupport::expectRealFlow(server);
}

TEST_F(TradeGoodsDetailVCTest, TheSubAccountLineExplainsTheRechargeTotal)
{
    auto page = open(760);
    // The day count is read from the loaded model, so the expected line holds whatever the
    // listing's age is on the day of the run.
    const std::string line = "此小号已创建" + std::to_string(page->goodsModel->cdays) + "天，累充688.80元";
    ASSERT_TRUE(driver->tapText(line));
    settle();
    auto tip = driver->first<TradeDetailTipView>();
    ASSERT_TRUE(tip);
    // The tip is laid over the navigation controller's view, not the page's, so it covers the
    // navigation bar as well.
    EXPECT_EQ(tip->superview(), navigation->view());
    auto note = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("实际充值为该游戏小号所有区服的总充值！(仅供参考)"));
    ASSERT_TRUE(note);
    // Counted from 0, 18 is the "！" that ends the main sentence and 19 the "(" that opens the grey
    // remark. No colour at 18 means that the label's own text colour applies there.
    EXPECT_EQ(note->attributedText()->attributesAt(18).color, std::nullopt); // the label's 0x333333
    EXPECT_EQ(note->textColor(), Gfx::Color::rgb(0x333333));
    EXPECT_EQ(note->attributedText()->attributesAt(19).color, Gfx::Color::rgb(0x9B9B9B));
    auto card = note->superview();
    EXPECT_DOUBLE_EQ(card->frame().midY(), tip->frame().height() / 2);
    // The card grows with the note: 85 points below the text are kept for the button and its
    // margins.
    EXPECT_DOUBLE_EQ(card->frame().height(), note->frame().maxY() + 85);
    // Only its button closes it.
    ASSERT_TRUE(driver->tapAt({ 10, 10 }));
    EXPECT_TRUE(tip->superview());
    ASSERT_TRUE(driver->tapText("我知道了"));
    EXPECT_FALSE(tip->superview());
}

// A refusal of the related goods is still an answer. The page shows its message and builds header
// and bar without the related part, unlike after a failed request, which the next test covers.
TEST_F(TradeGoodsDetailVCTest, ARefusedRelatedListStillBuildsHeaderAndBar)
{
    answer("trade_goods_list_v2", R"({"state":"error","msg":"列表繁忙"})");
    auto page = open(760);
    EXPECT_EQ(lastToast(), "列表繁忙");
    ASSERT_TRUE(page->headView && page->downView);
    EXPECT_TRUE(page->goodsAry.empty());
    EXPECT_FALSE(headShows(*page, "灵狐物语的相关商品"));
    EXPECT_EQ(barTexts(*page), (std::vector<std::string> { "出售中", "改价", "下架" }));
}

// Header and bar wait for the listing and its related goods: nothing shows before them, nor after
// a refused or failed listing or a failed related list.
TEST_F(TradeGoodsDetailVCTest, NothingIsBuiltBeforeTheRepliesOrAfterARefusedOrFailedOne)
{
    TestSupport::putReply(server, "trade_goods_info", TestSupport::ReplyKind::Held);
    auto held = TradeGoodsDetailVC::make();
    held->gid = 760;
    // Pushed directly, because open() would settle, while here the reply has to be still on its
    // way when the views are checked.
    navigation->pushViewController(held, false);
    // Waits in real time until the server holds the request, so the missing header is known to
    // come from the pending reply and not from a request that was never sent.
    ASSERT_TRUE(server.waitForHeld(1, TestSupport::realWaitDuration()));
    EXPECT_FALSE(held->headView);
    EXPECT_FALSE(held->downView);
    server.releaseHeld();
    settle();
    EXPECT_TRUE(held->headView && held->downView);
    navigation->popViewController(false);
    settle();

    for (const char* failing : { "trade_goods_info", "trade_goods_list_v2" }) {
        SCOPED_TRACE(failing);
        // A server error, as opposed to a reply with state "error": for the related list too this
        // leaves the page without header and bar.
        TestSupport::putReply(server, failing, TestSupport::ReplyKind::ServerError);
        auto page = open(760);
        EXPECT_FALSE(page->headView);
        EXPECT_FALSE(page->downView);
        navigation->popViewController(false);
        settle();
    }
    answer("trade_goods_info", R"({"state":"error","msg":"商品不存在"})");
    auto refused = open(760);
    EXPECT_EQ(lastToast(), "商品不存在");
    EXPECT_FALSE(refused->headView);
    EXPECT_FALSE(refused->downView);
    // A refused listing leaves no model either, so code that runs after such a load must not rely
    // on goodsModel.
    EXPECT_FALSE(refused->goodsModel);
}

// The setting is shared by the whole app, so the page has to give it back when it leaves;
// otherwise later pages would stay without keyboard avoidance.
TEST_F(TradeGoodsDetailVCTest, KeyboardAvoidanceIsOffWhileThePageIsShown)
{
    auto& avoidance = UI::KeyboardAvoidance::shared();
    auto page = open(711);
    EXPECT_FALSE(avoidance.isEnabled());
    EXPECT_FALSE(avoidance.isAutoToolbarEnabled());
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(avoidance.isEnabled());
    EXPECT_TRUE(avoidance.isAutoToolbarEnabled());
}

// Checks the bar's rules as plain data: barParts takes a model and a width and returns texts,
// button places and flags, so no page, login or server reply is involved.
TEST(TradeGoodsDetailBarTest, TheBarFollowsViewerGameAndState)
{
    TestSupport::TestEnvironment environment;
    // At this width the button offsets W - 145, W - 95 and W - 75 come to 230, 280 and 300.
    const double W = 375;
    using Detail = TradeGoodsDetailVC;
    // A null state means no state text at all, while "" means one that is present but empty, as
    // for a seller's status 0 or 7. Each button is a tag with its x position.
    struct Case {
        std::int32_t seller;
        std::int32_t closed;
        std::int32_t status;
        const char* state;
        std::vector<std::pair<std::int32_t, double>> buttons;
        const char* wide;
        bool shortBar;
    };
    // For a seller a closed game replaces the state for status 1 to 4 and leaves only "下架"; 5, 10
    // and -2 keep their usual bar. A buyer's bar for a listing on sale stays "确认购买" even when the
    // game is closed.
    const Case cases[] = {
        { 1, 1, 3, "该游戏暂不支持账号转移", { { Detail::OffShelf, W - 75 } }, nullptr, true },
        { 1, 1, 1, "该游戏暂不支持账号转移", { { Detail::OffShelf, W - 75 } }, nullptr, true },
        { 1, 1, 4, "该游戏暂不支持账号转移", { { Detail::OffShelf, W - 75 } }, nullptr, true },
        { 1, 1, 5, "已购买", { { Detail::Description, W - 95 } }, nullptr, true },
        { 1, 1, 10, "已出售", {}, nullptr, true },
        { 1, 0, 1, "待审核", { { Detail::Modify, W - 145 }, { Detail::OffShelf, W - 75 } }, nullptr, true },
        { 1, 0, 2, "审核中", {}, nullptr, true },
        { 1, 0, 4, "转移中", {}, nullptr, true },
        { 1, 0, 5, "已购买", { { Detail::Description, W - 95 } }, nullptr, true },
        { 1, 1, -2, "已下架", { { Detail::Modify, W - 75 } }, nullptr, true },
        { 1, 0, -1, "审核未通过", { { Detail::Modify, W - 75 } }, nullptr, true },
        { 1, 0, 7, "", {}, nullptr, true },
        { 0, 0, 4, "转移中", { { Detail::Buy, W - 95 } }, nullptr, true },
        { 0, 0, 10, nullptr, {}, "角色已出售", false },
        { 0, 1, 3, nullptr, {}, "确认购买", false },
        { 1, 0, 3, "出售中", { { Detail::ModifyPrice, W - 145 }, { Detail::OffShelf, W - 75 } }, nullptr, true },
        { 1, 1, 2, "该游戏暂不支持账号转移", { { Detail::OffShelf, W - 75 } }, nullptr, true },
        { 1, 0, 10, "已出售", {}, nullptr, true },
        { 1, 0, -2, "已下架", { { Detail::Modify, W - 75 } }, nullptr, true },
        { 1, 0, 0, "", {}, nullptr, true },
        { 0, 0, 5, "已购买", { { Detail::Description, W - 95 } }, nullptr, true },
        { 0, 0, 1, nullptr, {}, "确认购买", false },
        { 0, 0, -1, nullptr, {}, "确认购买", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seller " << c.seller << " closed " << c.closed << " status " << c.status);
        GoodsModel goods;
        goods.is_seller = c.seller;
        goods.game_is_close = c.closed;
        goods.goods_status = c.status;
        const auto parts = Detail::barParts(goods, W);
        EXPECT_EQ(parts.state.has_value(), c.state != nullptr);
        // The check above does not stop the test, so this condition keeps a missing text from
        // being read after a mismatch.
        if (c.state && parts.state) {
            EXPECT_EQ(parts.state->utf8(), c.state);
        }
        // Compares tags, positions and order together: the same buttons in another order fail.
        EXPECT_EQ(parts.buttons, c.buttons);
        EXPECT_EQ(parts.wideTitle.has_value(), c.wide != nullptr);
        if (c.wide && parts.wideTitle) {
            EXPECT_EQ(parts.wideTitle->utf8(), c.wide);
        }
        EXPECT_EQ(parts.shortBar, c.shortBar);
        // Red only for the closed game's line; underlined only for the refused listing's.
        const bool closedLine = c.state && std::string(c.state) == "该游戏暂不支持账号转移";
        EXPECT_EQ(parts.stateColor, closedLine ? 0xFF0000u : 0x999999u);
        // The seller condition matters: a buyer with status -1 gets the wide button and no state
        // text to underline.
        EXPECT_EQ(parts.underlined, c.seller == 1 && c.status == -1);
        EXPECT_EQ(parts.wideTappable, c.wide && std::string(c.wide) == "确认购买");
    }
}

// Calls the API directly, past the page that would hide these buttons, to show that the server
// itself enforces ownership, price and state.
TEST_F(TradeGoodsDetailVCTest, TheSandboxGuardsTheSellersActions)
{
    struct Case {
        const char* user;
        const char* action;
        std::int32_t gid;
        const char* price;
        const char* state;
    };
    // Rows differ in one respect where possible: listing 760 may be opened for editing by its
    // seller but not by demo002, while the seller is refused a price of 5, a new price on 714 and
    // the delisting of the sold 715.
    const Case cases[] = {
        { "demo002", "info-modify", 760, "", "error" },
        { "demo001", "info-modify", 760, "", "ok" },
        { "demo002", "info", 714, "", "error" },
        { "demo001", "info", 714, "", "ok" },
        { "demo002", "price", 760, "120", "error" },
        { "demo001", "price", 760, "5", "error" },
        { "demo001", "price", 714, "120", "error" },
        { "demo002", "off", 760, "", "error" },
        { "demo001", "off", 715, "", "error" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.action << " " << c.gid << " " << c.price);
        relogIn(c.user);
        // Starts empty, so a call that runs none of its callbacks matches neither "ok" nor
        // "error". The login and failure callbacks write words of their own, which keeps them
        // apart from a refusal by the server.
        std::string state;
        auto done = [&state](Fnd::Json&& reply) { state = reply["state"].text(); };
        auto login = [&state](Fnd::Json&&) { state = "no_login"; };
        auto failed = [&state](const HTTPError&) { state = "failure"; };
        const std::string action = c.action;
        // Both info actions use the same call; only "info-modify" passes "modify", an ordinary
        // look passes an empty text.
        if (action == "info-modify" || action == "info")
            TradeApi::getTradeGoodsDetail(c.gid, Fnd::Str(action == "info" ? "" : "modify"), done, login, failed);
        else if (action == "price")
            TradeApi::modifyGoodsPrice(c.gid, Fnd::Str(c.price), Fnd::Str("demo123"), done, login, failed);
        else
            TradeApi::offShelfGoods(c.gid, done, login, failed);
        // The callbacks write to the local state by reference, so the reply has to arrive before
        // this round of the loop ends.
        settle();
        EXPECT_EQ(state, c.state);
    }
    // An error reply alone does not prove that nothing was written, so the rows are read as well:
    // 760 is still on sale at 100 and 715 still sold.
    EXPECT_EQ(column("SELECT goods_price FROM trade_goods WHERE gid = 760"), 100);
    EXPECT_EQ(column("SELECT status FROM trade_goods WHERE gid = 760"), 3);
    EXPECT_EQ(column("SELECT status FROM trade_goods WHERE gid = 715"), 10);
}

}
