/*
 * Checks how a game's record turns into rows, cards and a server timeline. Each test builds a JSON
 * record, passes it through GameModel::modelWithDict and inspects the resulting views; taps are
 * simulated by sending the button's touch event. The BTActScroll tests go through showTab and read
 * the taps from host->calls, while the ChargeActView tests build the card directly with their own
 * listener. The last test covers GameServerView, whose texts and colours depend on the current
 * time.
 */
#include "kernel/models/GameModel.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/BTActScroll.h"
#include "gamedetail/tabs/ChargeActView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/tabs/OfferRows.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tests/gamedetail/DetailTabsFixture.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

namespace {

// Ids and titles count from 1, and only the first entry is marked newest: activities(2) gives a
// new 活动1 and an ordinary 活动2. The same list also serves as "strategy" data.
Fnd::Json activities(int count)
{
    Fnd::Json list = Fnd::Json::array({});
    for (int i = 0; i < count; ++i)
        list.push_back(Fnd::Json::object({ { "id", std::to_string(i + 1) }, { "title", "活动" + std::to_string(i + 1) }, { "title2", "福利" },
            { "is_newest", i == 0 ? "1" : "0" }, { "url", "https://web.sandbox.test/act/" + std::to_string(i + 1) } }));
    return list;
}

}

class BTActScrollTest : public DetailTabsFixture {
protected:
    // The tab has its delegate, frames and parent before setGameModel hands over the record. A
    // second call in the same test adds another tab to the host's view and leaves the first one
    // there, and both report to the same host.
    std::shared_ptr<BTActScroll> showTab(const Fnd::Json& record)
    {
        auto tab = BTActScroll::make();
        tab->setDelegate(host);
        const double width = UI::Screen::main().width();
        tab->setFrame({ 0, 100, width, 500 });
        tab->mainScroll()->setFrame({ 0, 0, width, 500 });
        host->view()->addSubview(tab);
        tab->setGameModel(GameModel::modelWithDict(record));
        return tab;
    }

    // Only direct subviews count, in subview order, so index 0 is the first row. Buttons nested
    // deeper are not found.
    static std::vector<std::shared_ptr<UI::Button>> rows(const UI::View& card)
    {
        std::vector<std::shared_ptr<UI::Button>> found;
        for (const auto& child : card.subviews())
            if (auto button = std::dynamic_pointer_cast<UI::Button>(child))
                found.push_back(button);
        return found;
    }
};

TEST_F(BTActScrollTest, BTGameListsItsActivitiesInOneCard)
{
    const double width = UI::Screen::main().width();
    auto tab = showTab(Fnd::Json::object({ { "game_type", 1 }, { "activity", activities(3) } }));
    ASSERT_TRUE(tab->actView());
    // A margin of 16 on each side: a screen 375 wide would give a card of 343.
    EXPECT_EQ(tab->actView()->frame(), Gfx::Rect(16, 10, width - 32, 140));
    EXPECT_TRUE(tab->noneImg()->isHidden());
    auto list = rows(*tab->actView()->actView());
    ASSERT_EQ(list.size(), 3u);
    // Tapping the second row, not the first, shows that a row reports its own activity.
    list[1]->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(host->calls, (std::vector<std::string> { "btActDetail:活动2" }));

    auto empty = showTab(Fnd::Json::object({ { "game_type", 1 } }));
    EXPECT_TRUE(empty->actView()->isHidden());
    EXPECT_FALSE(empty->noneImg()->isHidden());
    // The scroll view is 500 high, so a content height of 505 leaves the empty tab 5 to scroll.
    EXPECT_EQ(empty->noneImg()->frame().minY(), 20);
    EXPECT_EQ(empty->mainScroll()->contentSize().height, 505);
}

TEST_F(BTActScrollTest, OtherGamesListDiscountTrialVoucherAndActivities)
{
    auto tab = showTab(Fnd::Json::object({ { "game_type", 2 }, { "discount", "5" }, { "flash_discount", "3.5" }, { "is_flash", 1 },
        { "flash_discount_endtime", "1735660800" }, { "trial_info", Fnd::Json::object({ { "tid", "601" }, { "total", 500 } }) },
        { "coupon_amount", "0.5" }, { "activity", activities(2) } }));
    auto list = rows(*tab->couponView());
    // One row each for the discount, the trial and the voucher, then two activities: five rows of
    // 40 make the height of 200.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(tab->couponView()->frame().height(), 200);
    // The limited-time row: its two ranges in pink, no arrow, no action.
    auto text = OfferRows::flashDiscountText(*tab->gameModel());
    // Formatted with the same helper as the timeline texts, so the expectation does not depend on
    // the time zone of the machine.
    const std::string end = ToolClass::getDateFromTimestamp(1735660800, "MM月dd日 HH:mm");
    EXPECT_EQ(text.string(), "享3.5折(原5折)，" + end + "截止");
    // Counted from 0, 享 is at 0, "3.5折" fills 1 to 4, the opening bracket is at 5 and the comma at
    // 10. The end time therefore starts at 11, and the checks take both ends of the first pink
    // range, the character after it and the start of the second.
    EXPECT_EQ(text.attributesAt(1).color, Gfx::Color::rgb(0xF126D7));
    EXPECT_EQ(text.attributesAt(4).color, Gfx::Color::rgb(0xF126D7));
    EXPECT_NE(text.attributesAt(5).color, Gfx::Color::rgb(0xF126D7));
    EXPECT_EQ(text.attributesAt(11).color, Gfx::Color::rgb(0xF126D7));
    // All five rows are tapped but four calls are expected, which proves that the limited-time row
    // at index 0 does nothing.
    for (const auto& button : list)
        button->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(host->calls, (std::vector<std::string> { R"(toTrialDetail:{"tid":"601","total":500})", "toGameVochers", "gameActDetail:活动1",
                               "gameActDetail:活动2" }));
    // The discount, trial and voucher take indexes 0 to 2, so index 4 is the second activity.
    EXPECT_EQ(list[4]->tag(), 1001);
    // A new activity's mark sits after its title, which moves to x 80.
    EXPECT_TRUE(driver->viewWithText("活动1"));
    EXPECT_EQ(driver->viewWithText("活动1")->frame().minX(), 80);
    EXPECT_EQ(driver->viewWithText("活动2")->frame().minX(), 70);
}

TEST_F(BTActScrollTest, AutomaticDiscountAndTheEmptyCase)
{
    // Without flash fields the discount row leads to the introduction of the discount. A coupon
    // amount of "0" adds no voucher row, so this is the only row.
    auto automatic = showTab(Fnd::Json::object({ { "game_type", 2 }, { "discount", "6.5" }, { "coupon_amount", "0" } }));
    auto list = rows(*automatic->couponView());
    ASSERT_EQ(list.size(), 1u);
    list[0]->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(host->calls, (std::vector<std::string> { "toIntroduceDiscount" }));

    auto hidden = showTab(Fnd::Json::object({ { "game_type", 3 }, { "hide_discount_label", 1 }, { "coupon_amount", "" },
        { "activity", activities(2) } }));
    // An empty coupon amount counts as no voucher, like "0" above. Just the two activities remain,
    // 2 × 40 = 80.
    EXPECT_EQ(hidden->couponView()->frame().height(), 80);

    auto nothing = showTab(Fnd::Json::object({ { "game_type", 3 }, { "hide_discount_label", 1 } }));
    // With no row left the card is hidden and the empty picture takes its place, as on the tab of
    // game type 1.
    EXPECT_TRUE(nothing->couponView()->isHidden());
    ASSERT_TRUE(nothing->noneImg());
    EXPECT_EQ(nothing->mainScroll()->contentSize().height, 505);
}

TEST_F(BTActScrollTest, StrategyCardFoldsPastThreeRows)
{
    struct Listener : ChargeActViewDelegate {
        void chargeActView_to_actDetail(const std::shared_ptr<ActModel>&, ChargeActView&) override { }
        void chargeActView_showMore(double delta, const char* name, ChargeActView&) override
        {
            // The cast drops any fraction, so a height change of 80.0 is recorded as "act:80".
            reports.push_back(std::string(name) + ":" + std::to_string(static_cast<int>(delta)));
        }
        std::vector<std::string> reports;
    };
    auto listener = std::make_shared<Listener>();
    // Only more than three guides fold: exactly three show whole, without the fold button.
    const struct {
        int guides;
        std::size_t rows;
        bool folds;
    } lengths[] = { { 2, 2, false }, { 3, 3, false }, { 4, 3, true } };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.guides);
        auto guides = GameModel::modelWithDict(Fnd::Json::object({ { "game_type", 1 }, { "strategy", activities(c.guides) } }));
        // Card type 2 takes its rows from "strategy"; the record has no "activity" at all, so the
        // rows can come from nowhere else.
        auto shown = ChargeActView::make({ 0, 0, 343, 200 }, guides, 2, listener);
        EXPECT_EQ(rows(*shown->actView()).size(), c.rows);
        EXPECT_EQ(shown->moreBtn() != nullptr, c.folds);
    }

    auto game = GameModel::modelWithDict(Fnd::Json::object({ { "game_type", 1 }, { "strategy", activities(5) } }));
    auto card = ChargeActView::make({ 0, 0, 343, 200 }, game, 2, listener);
    EXPECT_EQ(rows(*card->actView()).size(), 3u);
    // Opening shows the two hidden guides, 5 − 3, and reports 2 × 40 = 80 more height; the second
    // call folds them again and reports −80. The cards in the loop above are never expanded, so
    // the shared listener holds just these two reports.
    card->expandAct();
    EXPECT_EQ(rows(*card->actView()).size(), 5u);
    card->expandAct();
    EXPECT_EQ(rows(*card->actView()).size(), 3u);
    EXPECT_EQ(listener->reports, (std::vector<std::string> { "act:80", "act:-80" }));
}

// The reward button: only on the activity card of an H5 game with one application day or more.
TEST_F(BTActScrollTest, TheRewardButtonShowsOnlyForAnH5GameWithApplicationDays)
{
    struct Listener : ChargeActViewDelegate {
        void chargeActView_to_actDetail(const std::shared_ptr<ActModel>&, ChargeActView&) override { }
        void chargeActView_showMore(double, const char*, ChargeActView&) override { }
        void chargeActView_toH5ApplyPrize(ChargeActView&) override { ++applications; }
        int applications = 0;
    };
    auto listener = std::make_shared<Listener>();
    struct Case {
        int gameType;
        const char* days;
        int cardType;
        bool shown;
    };
    // The first five cases vary only the days, with "1" as the lowest value that shows the button;
    // zero, a negative number and an empty text hide it. The others have enough days but the wrong
    // game type or card type.
    const Case cases[] = {
        { 3, "1", 1, true },
        { 3, "30", 1, true },
        { 3, "0", 1, false },
        { 3, "-1", 1, false },
        { 3, "", 1, false },
        { 1, "5", 1, false },
        { 2, "5", 1, false },
        { 3, "5", 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameType << "/" << c.days << "/" << c.cardType);
        // Both lists get one entry, so neither card type lacks content and the button depends on
        // the three varied values alone.
        auto game = GameModel::modelWithDict(
            Fnd::Json::object({ { "game_type", c.gameType }, { "fl_shenqingtianshu", c.days }, { "activity", activities(1) }, { "strategy", activities(1) } }));
        auto card = ChargeActView::make({ 0, 0, 343, 200 }, game, c.cardType, listener);
        // Found by its title, because the card may hold other buttons as direct subviews.
        std::shared_ptr<UI::Button> reward;
        for (const auto& child : card->subviews())
            if (auto button = std::dynamic_pointer_cast<UI::Button>(child); button && button->currentTitle().utf8() == "奖励申请")
                reward = button;
        ASSERT_EQ(reward != nullptr, c.shown);
        if (!reward)
            continue;
        // The left edge is 343 − 95 = 248 and the right edge 248 + 75 = 323, which leaves 20 to
        // the card's edge.
        EXPECT_EQ(reward->frame(), (Gfx::Rect { 343 - 95, 15, 75, 25 }));
        // The listener is shared by all cases and its count keeps growing, so the tap is measured
        // as a difference.
        const int before = listener->applications;
        reward->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
        EXPECT_EQ(listener->applications, before + 1);
    }
}

TEST_F(BTActScrollTest, ServerTimelineMarksTodayAndTheServersToOpen)
{
    // Read once, so that every offset below and every expected text refers to the same second.
    const std::int64_t now = ToolClass::getCurrentTime();
    // The virtual clock's day begins at noon: an hour ago is today, a week ago is not.
    auto servers = Fnd::Json::array({ Fnd::Json::object({ { "begintime", std::to_string(now - 3600) }, { "servername", "S1" } }),
        Fnd::Json::object({ { "begintime", std::to_string(now - 7 * 86400) }, { "servername", "S2" } }),
        Fnd::Json::object({ { "begintime", std::to_string(now + 3600) }, { "servername", "S3" } }),
        Fnd::Json::object({ { "begintime", std::to_string(now + 86400) }, { "servername", "S4" } }),
        Fnd::Json::object({ { "begintime", std::to_string(now + 2 * 86400) }, { "servername", "S5" } }),
        Fnd::Json::object({ { "begintime", std::to_string(now) }, { "servername", "S6" } }),
        Fnd::Json::object({ { "servername", "S7" } }) });
    auto view = GameServerView::make({ 15, 0, 345, 100 }, GameModel::modelWithDict(Fnd::Json::object({ { "serverlist", servers } })));
    EXPECT_EQ(view->serverAry().size(), 7u);
    // Each server takes one column of viewW, including S7, which has no time.
    EXPECT_DOUBLE_EQ(view->scrollView()->contentSize().width, 7 * view->viewW());
    EXPECT_EQ(GameServerView::timeText(now - 3600, now), "今日 " + ToolClass::getDateFromTimestamp(now - 3600, "HH:mm"));
    EXPECT_EQ(GameServerView::timeText(now - 7 * 86400, now), ToolClass::getDateFromTimestamp(now - 7 * 86400, "MM-dd HH:mm"));
    // The same day and hour of the year before and the year after are not today.
    int otherYears = 0;
    // A year later or earlier is 365 days away, or 366 when a leap day lies between. So one offset
    // of each pair lands on the same month and day and the other is skipped, which makes the count
    // of two below. Without that count the loop could pass having compared nothing.
    for (std::int64_t days : { -366, -365, 365, 366 }) {
        const std::int64_t other = now + days * 86400;
        if (ToolClass::getDateFromTimestamp(other, "MM-dd HH:mm") != ToolClass::getDateFromTimestamp(now, "MM-dd HH:mm"))
            continue;
        ++otherYears;
        EXPECT_EQ(GameServerView::timeText(other, now), ToolClass::getDateFromTimestamp(other, "MM-dd HH:mm")) << days;
    }
    EXPECT_EQ(otherYears, 2);
    // Past servers grey, those to open blue: the badge, the time and the dot; one opening at
    // this very second, or without a time, has opened.
    const bool toOpen[] = { false, false, true, true, true, false, false };
    size_t index = 0;
    for (const auto& cell : view->scrollView()->subviews()) {
        // Subviews without children are not server cells and must not use up an entry of toOpen.
        if (cell->subviews().empty())
            continue;
        // Checked before the array is read, so an extra cell ends the test instead of reading past
        // the end.
        ASSERT_LT(index, std::size(toOpen));
        SCOPED_TRACE(index);
        const bool blue = toOpen[index++];
        int parts = 0;
        for (const auto& child : cell->subviews()) {
            auto label = std::dynamic_pointer_cast<UI::Label>(child);
            // The label is told apart by its text: the server names in the data begin with S, and
            // the other label is taken as the time. A new test server needs such a name too.
            if (label && label->text().utf8().starts_with("S")) {
                EXPECT_EQ(label->backgroundColor(), Gfx::Color::rgb(blue ? 0x288DFF : 0x999999));
                ++parts;
            } else if (label) {
                EXPECT_EQ(label->textColor(), Gfx::Color::rgb(blue ? 0x288DFF : 0x666666));
                ++parts;
            } else if (child->frame().width() == 6) {
                // The dot has no text and is recognised by its width of 6.
                EXPECT_EQ(child->backgroundColor(), Gfx::Color::rgb(blue ? 0x288DFF : 0xC1C1C1));
                ++parts;
            }
        }
        // The colour checks run only for parts that were found, so the count catches a missing
        // badge, time or dot.
        EXPECT_EQ(parts, 3);
    }
    // Together with the bound check above, this requires exactly seven cells.
    EXPECT_EQ(index, std::size(toOpen));

    // A model without servers creates no scroll view at all, only the note that the game has no
    // fixed opening times.
    auto none = GameServerView::make({ 15, 0, 345, 100 }, std::make_shared<GameModel>());
    EXPECT_FALSE(none->scrollView());
    bool note = false;
    for (const auto& child : none->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(child))
            note = note || label->text() == "此游戏为动态开服，无开服表， 请以游戏内实际开服为准。";
    EXPECT_TRUE(note);
}

}
