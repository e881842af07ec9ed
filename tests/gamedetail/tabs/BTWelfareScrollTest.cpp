/*
 * Checks how BTWelfareScroll stacks its cards and passes taps on to its delegate. Each tab is
 * built over a game record, placed in the host's view, and its card frames are compared with one
 * another, so a wrong height or gap shows up in the next card down. One test covers a BT game with
 * every card and another game with neither banner nor welfare card, then feeds in growth
 * callbacks. Both tabs report to the same pageSide, whose calls pile up in order until the final
 * comparison.
 */
#include "kernel/models/GameModel.h"
#include "gamedetail/tabs/BTWelfareScroll.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/tabs/RecoGameView.h"
#include "gamedetail/tabs/WelfareView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "gamedetail/RebateView.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/gamedetail/tabs/TypeTabHost.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

class BTWelfareScrollTest : public DetailTabsFixture {
protected:
    // The delegate is set and the tab is in the host's view before the model goes in, so whatever
    // the model triggers already finds both. The tab's frame starts at 100, but card frames are in
    // the scroll's own coordinates and start near 0.
    std::shared_ptr<BTWelfareScroll> showTab(const std::shared_ptr<GameModel>& record)
    {
        auto tab = BTWelfareScroll::make(Gfx::Rect { 0, 100, UI::Screen::main().width(), 500 });
        tab->setDelegate(pageSide);
        host->view()->addSubview(tab);
        tab->setGameModel(record);
        return tab;
    }

    // Builds count entries named S0, S1 and so on, all with the same begin time; servers(3) gives
    // S0 to S2.
    static Fnd::Json servers(int count)
    {
        Fnd::Json list = Fnd::Json::array({});
        for (int i = 0; i < count; ++i)
            list.push_back(Fnd::Json::object({ { "servername", "S" + std::to_string(i) }, { "begintime", "1924000000" } }));
        return list;
    }

    std::shared_ptr<TypeTabHost> pageSide { std::make_shared<TypeTabHost>() };
};

TEST_F(BTWelfareScrollTest, CardsFiveApart)
{
    const double width = UI::Screen::main().width();
    const Fnd::Json trial = Fnd::Json::object({ { "tid", "9" }, { "total", "500" } });
    // A BT game with a trial and three servers.
    auto bt = showTab(game(101, Fnd::Json::object({ { "trial_info", trial }, { "serverlist", servers(3) } })));
    ASSERT_TRUE(bt->trialView());
    EXPECT_EQ(bt->trialView()->frame(), (Gfx::Rect { 0, 0, width, 58 })) << "a full-width banner";
    // The banner's 58 plus the gap of 5.
    EXPECT_EQ(bt->infoView()->frame().minY(), 63);
    ASSERT_TRUE(bt->welfareView());
    EXPECT_DOUBLE_EQ(bt->welfareView()->frame().minY(), bt->infoView()->frame().maxY() + 5);
    EXPECT_DOUBLE_EQ(bt->rebateView()->frame().minY(), bt->welfareView()->frame().maxY() + 5);
    EXPECT_DOUBLE_EQ(bt->serverView()->frame().minY(), bt->rebateView()->frame().maxY() + 5);
    // The height with three servers; the tab with an empty server list below follows a formula
    // based on the width instead.
    EXPECT_EQ(bt->serverView()->frame().height(), 170);
    EXPECT_DOUBLE_EQ(bt->recoView()->frame().minY(), bt->serverView()->frame().maxY() + 5);
    EXPECT_EQ(bt->recoView()->frame().height(), 280);
    EXPECT_DOUBLE_EQ(bt->mainScroll()->contentSize().height, bt->recoView()->frame().maxY());
    for (const UI::View* card : { static_cast<UI::View*>(bt->infoView().get()), static_cast<UI::View*>(bt->serverView().get()) })
        EXPECT_EQ(card->frame().minX(), 16);

    // The banner's line, as written, with the reward in red.
    auto button = std::dynamic_pointer_cast<UI::Button>(bt->trialView()->subviews().at(0));
    ASSERT_TRUE(button);
    std::shared_ptr<UI::Label> line;
    // Picks the label that carries attributed text, since the button may hold other subviews; with
    // several such labels the last one would win.
    for (const auto& child : button->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(child); label && label->attributedText())
            line = label;
    ASSERT_TRUE(line);
    EXPECT_EQ(line->attributedText()->string(), "玩游戏，最高奖励500积分/每人");
    // Eight characters come before the reward, so "500" takes indexes 8 to 10. Checking 8, 10 and
    // 11 pins both ends of the red range, with 11 being the first character after the number.
    EXPECT_EQ(line->attributedText()->attributesAt(8).color, Gfx::Color::rgb(0xFF4949));
    EXPECT_EQ(line->attributedText()->attributesAt(10).color, Gfx::Color::rgb(0xFF4949));
    EXPECT_NE(line->attributedText()->attributesAt(11).color, Gfx::Color::rgb(0xFF4949));
    button->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(pageSide->calls.back(), R"(btTrialDetail:{"tid":"9","total":"500"})");

    // Another game without trial or servers: the timeline right under the introduction.
    auto other = showTab(game(201, Fnd::Json::object({ { "serverlist", Fnd::Json::array({}) } })));
    EXPECT_FALSE(other->trialView());
    EXPECT_FALSE(other->welfareView());
    // Without a banner the introduction keeps only the gap of 5 above it.
    EXPECT_EQ(other->infoView()->frame().minY(), 5);
    EXPECT_DOUBLE_EQ(other->serverView()->frame().minY(), other->infoView()->frame().maxY() + 5);
    // At a width of 375 this gives 275 * 270 / 750 + 80 = 179.
    EXPECT_DOUBLE_EQ(other->serverView()->frame().height(), (width - 100) * 270 / 750 + 80);

    // Unfolding the introduction by 60 moves every card below it and lengthens the content.
    const double server = other->serverView()->frame().minY();
    const double content = other->mainScroll()->contentSize().height;
    // Called directly, as the introduction card would call its delegate. The first argument is the
    // growth in points, not the new height, which is why everything below shifts by exactly 60.
    other->gameInfoView_showMore(60, "intro");
    EXPECT_DOUBLE_EQ(other->serverView()->frame().minY(), server + 60);
    EXPECT_DOUBLE_EQ(other->mainScroll()->contentSize().height, content + 60);
    // The welfare card's growth moves the rebate card and everything below.
    const double rebate = bt->rebateView()->frame().minY();
    bt->showMoreWelfare(40, "welfare");
    EXPECT_DOUBLE_EQ(bt->rebateView()->frame().minY(), rebate + 40);
    EXPECT_DOUBLE_EQ(bt->mainScroll()->contentSize().height, bt->recoView()->frame().maxY());

    bt->rebateView_toApply();
    bt->recoGameView_to_gameDetial(GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "102" } })));
    // Comparing the whole list also proves that the two growth callbacks above sent nothing to the
    // page.
    EXPECT_EQ(pageSide->calls, (std::vector<std::string> { R"(btTrialDetail:{"tid":"9","total":"500"})", "btApplyRebate", "btGameDetail:102" }));
}

}
