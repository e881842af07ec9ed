/*
 * Checks the sheet that explains how a voucher is used, from its range text up to the pages it
 * leads to. The range tests need only a text environment and call the text builder and the record
 * directly. The sheet tests open the user's voucher page, bring up the sheet by tapping a row or
 * by handing the page a voucher made by card(), and then follow it to the excluded games, to a
 * game's page or to its closing. Both groups read the underline through underlined(). The sheet is
 * looked up on screen, so one has to be gone before the next is examined.
 */
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TestEnvironment.h"
#include "tests/payment/LedgerFixture.h"
#include "welfare/CardModel.h"
#include "welfare/CouponUesActionView.h"
#include "welfare/MyCouponVC.h"
#include "welfare/UnusedVouchersGameCell.h"
#include "welfare/UnusedVouchersGameVC.h"

#include <string>
#include <vector>

namespace LedgerTests {

namespace {

    // The UTF-16 range underlined in the line, {0, 0} for none; fails on more than one run.
    Gfx::TextRange underlined(const Gfx::AttributedText& line, Gfx::Color* color = nullptr)
    {
        Gfx::TextRange found;
        for (const auto& run : line.runs()) {
            if (!run.attributes.underline.value_or(false))
                continue;
            // A length other than 0 means that an earlier run was underlined. The check does not
            // stop the loop, so the later run is the one returned.
            EXPECT_EQ(found.length, 0u) << "a second underlined run";
            found = run.range;
            // Without an underlined run, or with one that sets no colour, the caller's colour
            // stays as it was; read it only after a range that is not empty.
            if (color && run.attributes.color)
                *color = *run.attributes.color;
        }
        return found;
    }

    std::shared_ptr<CardModel> card(const char* gameid, std::int32_t gameType, const char* range)
    {
        // The panel's height, its game button and its text vary with the three parameters; the
        // other fields are the same for each card.
        Fnd::Json dict = Fnd::Json::object();
        dict.set("gameid", Fnd::Json(gameid));
        dict.set("game_type", Fnd::Json(gameType));
        dict.set("range", Fnd::Json(range));
        dict.set("expiry", Fnd::Json("2030-12-31 23:59"));
        dict.set("use_cdt", Fnd::Json("满10元可用"));
        // An unknown key goes in with each card, so building the record has to get past it.
        dict.set("not_a_field", Fnd::Json("dropped"));
        return CardModel::modelWithDict(dict);
    }

}

// The text tables need an environment.
class CouponUseSheetRange : public testing::Test {
protected:
    TestSupport::TestEnvironment environment;
};

TEST_F(CouponUseSheetRange, TheExceptionInsideTheBracketsIsUnderlinedAndClampedToTheText)
{
    struct Case {
        const char* range;
        Gfx::TextRange underline;
    };
    // Offsets count UTF-16 units of the whole line, whose label "可用范围：" takes units 0 to 4. In the
    // first case the bracket is unit 9, so the underline starts at 10 and covers the 4 units of
    // "H5除外". In the third it starts after the bracket at 7 and runs up to the last one at 18:
    // units 8 to 17, the first closing bracket included.
    const Case cases[] = {
        { "全部游戏(H5除外)", { 10, 4 } },
        { "全部游戏（BT游戏除外）", { 10, 6 } },
        { "全部(H5)游戏（BT除外）", { 8, 10 } }, // the half-width bracket first
        { "全部游戏(", { 0, 0 } }, // "(" last: no exception
        { "全部游戏()", { 0, 0 } },
        { "全部游戏", { 0, 0 } },
        { "", { 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        Gfx::Color color;
        const Gfx::AttributedText line = CouponUesActionView::generalRangeText(c.range);
        EXPECT_EQ(line.string(), std::string("可用范围：") + c.range);
        EXPECT_EQ(underlined(line, &color), c.underline);
        if (c.underline.length > 0) {
            EXPECT_EQ(color, Gfx::Color::rgb(0xFF0000));
        }
        EXPECT_EQ(line.attributesAt(0).color, Gfx::Color::rgb(0x333333));
        EXPECT_EQ(line.attributesAt(4).color, Gfx::Color::rgb(0x333333));
        // Unit 5 is the first of the range, after the label's colon at 4. With an empty range the
        // line is 5 units long, so 5 lies past its end and has to give no colour.
        EXPECT_EQ(line.attributesAt(5).color, line.length() > 5 ? std::optional(Gfx::Color::rgb(0x999999)) : std::nullopt);
    }
}

TEST_F(CouponUseSheetRange, TheRecordKeepsOnlyItsOwnKeys)
{
    auto general = card("0", 0, "x");
    EXPECT_TRUE(general->isGeneral());
    Fnd::Json dict = Fnd::Json::object();
    // With no keys at all, gameid stays nil while game_type reads 0, so a game_type of 0 does not
    // by itself make a voucher general.
    auto bare = CardModel::modelWithDict(dict);
    EXPECT_TRUE(bare->gameid.isNil());
    EXPECT_FALSE(bare->isGeneral()) << "only \"0\" marks a general voucher";
    EXPECT_EQ(bare->game_type, 0);
}

class CouponUseSheetTest : public LedgerFixture {
protected:
    std::shared_ptr<CouponUesActionView> sheetOnScreen() { return driver->first<CouponUesActionView>(); }
    std::shared_ptr<MyCouponVC> openMyVouchers()
    {
        auto page = MyCouponVC::make();
        push(page);
        return page;
    }
    // Taps the row of the voucher whose title is `title`.
    void tapVoucher(MyCouponVC& page, const std::string& title)
    {
        // The index in couponAry is used as the row in section 0, so the table has to show the
        // list in its order. Nothing is scrolled here: a voucher whose row has no cell fails the
        // assertion below.
        for (std::size_t row = 0; row < page.couponAry.size(); ++row)
            if (page.couponAry[row]->coupon_name.utf8() == title) {
                page.couponTable()->layoutIfNeeded();
                auto cell = page.couponTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(static_cast<std::int64_t>(row), 0));
                ASSERT_TRUE(cell);
                ASSERT_TRUE(driver->tap(cell));
                settle();
                return;
            }
        FAIL() << "no voucher " << title;
    }
};

TEST_F(CouponUseSheetTest, AGeneralVoucherExplainsItsExceptionAndListsTheExcludedGames)
{
    auto page = openMyVouchers();
    tapVoucher(*page, "通用首充券 满10减5");
    auto sheet = sheetOnScreen();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->superview(), navigation->view()) << "on the navigation controller's view";
    EXPECT_EQ(sheet->frame(), navigation->view()->bounds());
    EXPECT_EQ(sheet->panel()->frame().height(), 325);
    EXPECT_EQ(sheet->panel()->frame().y(), (UI::Screen::main().height() - 325) / 2);
    // With no game to open there is one button, and it takes the panel's whole width.
    EXPECT_FALSE(sheet->gameButton());
    EXPECT_EQ(sheet->knowButton()->frame().width(), sheet->panel()->frame().width());
    ASSERT_TRUE(sheet->rangeLabel()->attributedText());
    Gfx::Color color;
    EXPECT_EQ(underlined(*sheet->rangeLabel()->attributedText(), &color), (Gfx::TextRange { 10, 4 }));
    EXPECT_EQ(color, Gfx::Color::rgb(0xFF0000));
    EXPECT_TRUE(driver->viewWithText("有  效  期：" + sheet->cardModel()->expiry.utf8() + "过期"));
    EXPECT_TRUE(driver->viewWithText("在支付页面中选择可用的优惠券，完成支付"));

    // The range label is itself the way to the excluded games.
    ASSERT_TRUE(driver->tap(sheet->rangeLabel()));
    settle();
    auto presented = std::dynamic_pointer_cast<BaseNavVC>(navigation->presentedViewController());
    ASSERT_TRUE(presented) << "the excluded games come in a navigation controller of their own";
    EXPECT_EQ(presented->modalPresentationStyle(), UI::ModalPresentationStyle::FullScreen);
    auto games = std::dynamic_pointer_cast<UnusedVouchersGameVC>(presented->topViewController());
    ASSERT_TRUE(games);
    EXPECT_EQ(games->title().utf8(), "代金券限制使用说明");
    // The size is tested first, so that element 0 is not read when no request was sent.
    ASSERT_TRUE(requests("gamelist").size() == 1u && requests("gamelist")[0].decoded);
    EXPECT_EQ(requests("gamelist")[0].decoded->value("unable_coupon"), "1");
    // A row holds three games: 7 games fill two rows and leave one for row 2, in slot 0, with
    // slots 1 and 2 empty.
    ASSERT_EQ(games->gameList().size(), 7u);
    EXPECT_EQ(games->gameTable()->numberOfRowsInSection(0), 3);

    games->gameTable()->layoutIfNeeded();
    auto last = std::dynamic_pointer_cast<UnusedVouchersGameCell>(games->gameTable()->cellForRowAtIndexPath(UI::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->game(0)->gameid.utf8(), "205");
    EXPECT_FALSE(last->headImg(0)->isHidden());
    EXPECT_EQ(last->gameLab(0)->text().utf8(), "沙海遗迹");
    for (int slot : { 1, 2 }) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(last->game(slot));
        EXPECT_TRUE(last->headImg(slot)->isHidden());
        EXPECT_TRUE(last->gameLab(slot)->isHidden());
        EXPECT_TRUE(last->typeLab(slot)->isHidden());
        // The tap's own result is not checked; what counts is that the stack still holds one
        // controller.
        driver->tap(last->slotButton(slot));
        settle();
        EXPECT_EQ(presented->viewControllers().size(), 1u) << "an empty slot opens nothing";
    }
    ASSERT_TRUE(driver->tap(last->slotButton(0)));
    settle();
    // The game's page goes onto the presented controller's stack, so it is popped there before the
    // list itself is closed.
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(presented->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "205");
    presented->popViewController(false);
    settle();

    games->back();
    driver->runUntilIdle();
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_EQ(sheet->superview(), navigation->view()) << "the sheet is seen again when the page closes";
    ASSERT_TRUE(driver->tap(sheet->knowButton()));
    settle();
    EXPECT_FALSE(sheet->superview());
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponUseSheetTest, AGameVouchersGameButtonOpensItsGameAndRemovesTheSheet)
{
    auto page = openMyVouchers();
    tapVoucher(*page, "星际指挥官 满50减15");
    auto sheet = sheetOnScreen();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->panel()->frame().height(), 290);
    ASSERT_TRUE(sheet->gameButton());
    // A voucher for one game has no exception to explain: the label takes no touches and nothing
    // in it is underlined.
    EXPECT_FALSE(sheet->rangeLabel()->isUserInteractionEnabled());
    EXPECT_EQ(underlined(*sheet->rangeLabel()->attributedText()).length, 0u);
    ASSERT_TRUE(driver->tap(sheet->gameButton()));
    settle();
    // The sheet lies on the navigation controller's view and not on the page's, so it would cover
    // the game's page if it stayed.
    EXPECT_FALSE(sheet->superview());
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "206");
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponUseSheetTest, PanelsByVoucherKindAndRangesWithoutAnException)
{
    auto page = openMyVouchers();
    struct Case {
        const char* gameid;
        std::int32_t gameType;
        const char* range;
        double height;
        bool gameButton;
    };
    // The tall panel of 325 goes with gameid "0" and game_type 0 together. The game button follows
    // gameid alone: the third case is 290 high and still has none.
    const Case cases[] = {
        { "0", 0, "全部游戏(", 325, false },
        { "0", 0, "全部游戏", 325, false },
        { "0", 2, "全部BT游戏(H5除外)", 290, false },
        { "101", 0, "星河战纪", 290, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gameid) + " " + c.range);
        // Handed straight to the page, so these vouchers need not be in the user's list.
        page->to_useAction(card(c.gameid, c.gameType, c.range));
        settle();
        auto sheet = sheetOnScreen();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->panel()->frame().height(), c.height);
        EXPECT_EQ(static_cast<bool>(sheet->gameButton()), c.gameButton);
        // The label takes touches whenever there is no game button, even if its range names no
        // exception.
        EXPECT_EQ(sheet->rangeLabel()->isUserInteractionEnabled(), !c.gameButton);
        EXPECT_EQ(sheet->rangeLabel()->text().utf8(), std::string("可用范围：") + c.range);
        // Only the case of game_type 2 has text inside brackets, the 4 units of "H5除外". A new case
        // with an exception and another type needs this expectation changed.
        EXPECT_EQ(underlined(*sheet->rangeLabel()->attributedText()).length, c.gameType == 2 ? 4u : 0u);
        // Closed before the next round, because sheetOnScreen() returns the first sheet it finds
        // and could hand back this one.
        sheet->know();
        settle();
        EXPECT_FALSE(sheetOnScreen());
    }
    // A general voucher opens no game.
    page->to_game(card("0", 0, "全部游戏"));
    // Pending work runs first, so a page pushed late would show up in the check.
    settle();
    EXPECT_EQ(navigation->topViewController(), page);
}

}
