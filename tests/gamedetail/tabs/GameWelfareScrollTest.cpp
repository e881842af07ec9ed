/*
 * Checks the welfare tab of a game page: offer rows on top, then the introduction, servers, gifts
 * and recommended games stacked below one another. Each test builds a game record from JSON, shows
 * it through showTab and reads frames, texts and tags back from the views. Taps and delegate calls
 * end up as strings in the shared TypeTabHost, whose list is compared whole, so a request too many
 * or in the wrong order fails as well. The last test covers how the tab's scrolling is held and
 * released through vcCanScroll.
 */
#include "kernel/models/ActModel.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/gifts/GiftView.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/GameServerView.h"
#include "gamedetail/tabs/GameWelfareScroll.h"
#include "gamedetail/tabs/RecoGameView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/gamedetail/tabs/TypeTabHost.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

namespace {

// Starts from an empty array, so a count of 0 gives an empty list and not a null value. The
// callback gets the index from 0 up.
Fnd::Json entries(int count, const std::function<Fnd::Json(int)>& entry)
{
    Fnd::Json list = Fnd::Json::array({});
    for (int i = 0; i < count; ++i)
        list.push_back(entry(i));
    return list;
}

// The begin time is the same for all servers; the tests that use this depend on the number of
// rows, not on their times.
Fnd::Json servers(int count)
{
    return entries(count, [](int i) { return Fnd::Json::object({ { "servername", "S" + std::to_string(i) }, { "begintime", "1924000000" } }); });
}

// Keeps the order given and drops nothing, so a test can put the shown game itself in the list and
// see the strip filter it.
Fnd::Json likeGames(const std::vector<std::pair<const char*, int>>& games)
{
    Fnd::Json list = Fnd::Json::array({});
    for (const auto& [gameid, type] : games)
        list.push_back(Fnd::Json::object({ { "gameid", gameid }, { "gamename", std::string("游戏") + gameid }, { "game_type", type },
            { "bottom_label", "0.1折" } }));
    return list;
}

// Looks at direct children only, in subview order, so the position in the result serves as the row
// or cell number.
std::vector<std::shared_ptr<UI::Button>> buttons(const UI::View& view)
{
    std::vector<std::shared_ptr<UI::Button>> found;
    for (const auto& child : view.subviews())
        if (auto button = std::dynamic_pointer_cast<UI::Button>(child))
            found.push_back(button);
    return found;
}

// The texts of a row's or cell's labels, in order (the pill first), and "" for an empty pill
// at the end.
std::vector<std::string> texts(const UI::View& view)
{
    std::vector<std::string> found;
    for (const auto& child : view.subviews()) {
        auto label = std::dynamic_pointer_cast<UI::Label>(child);
        if (!label)
            continue;
        // Attributed text wins over plain text, so both kinds of label compare as plain strings.
        std::string text = label->attributedText() ? label->attributedText()->string() : label->text().utf8();
        // Empty labels are skipped unless they are the last subview. Without that exception,
        // back() on a cell with an empty pill would return the label before it.
        if (!text.empty() || child == view.subviews().back())
            found.push_back(std::move(text));
    }
    return found;
}

}

// Puts the tab on the fixture's host view and points its requests at a recorder that the tests
// read afterwards.
class GameWelfareScrollTest : public DetailTabsFixture {
protected:
    // The record is set last, when the tab already has its delegate and its place in the host's
    // view. A second call in one test adds another tab beside the first, and both report to the
    // same recorder.
    std::shared_ptr<GameWelfareScroll> showTab(const std::shared_ptr<GameModel>& record)
    {
        const double width = UI::Screen::main().width();
        auto tab = GameWelfareScroll::make(Gfx::Rect { 0, 100, width, 500 });
        tab->setDelegate(pageSide);
        host->view()->addSubview(tab);
        tab->setGameModel(record);
        return tab;
    }

    // Created anew with the fixture for each test, so the call list starts empty.
    std::shared_ptr<TypeTabHost> pageSide { std::make_shared<TypeTabHost>() };
};

TEST_F(GameWelfareScrollTest, OfferRowsInTheirOrder)
{
    // Nothing to offer: no rows, the introduction at the top.
    auto bare = showTab(game(201, Fnd::Json::object({ { "hide_discount_label", 1 }, { "coupon_amount", "0" }, { "activity", Fnd::Json::array({}) } })));
    EXPECT_EQ(bare->couponView()->frame().height(), 0);
    EXPECT_EQ(bare->infoView()->frame().minY(), 0);

    auto activities = entries(3, [](int i) {
        return Fnd::Json::object({ { "title", "活动" + std::to_string(i + 1) }, { "title2", "福利" }, { "is_newest", i == 0 ? "1" : "0" } });
    });
    // One row each for the flash discount, the trial and the vouchers, then three activities: 6
    // rows of 40 make the height of 240 at which the introduction starts.
    auto tab = showTab(game(201, Fnd::Json::object({ { "is_flash", 1 }, { "flash_discount", "2.5" }, { "discount", "5" },
        { "trial_info", Fnd::Json::object({ { "tid", "9" }, { "total", "800" } }) }, { "coupon_amount", "10" }, { "activity", activities } })));
    auto rows = buttons(*tab->couponView());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(tab->couponView()->frame().height(), 240);
    EXPECT_EQ(tab->infoView()->frame().minY(), 240);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->frame().minY(), 40.0 * static_cast<double>(i)) << "row " << i;
    EXPECT_EQ(texts(*rows[0])[0], "限时折扣");
    EXPECT_EQ(texts(*rows[1]), (std::vector<std::string> { "试玩赚钱", "玩游戏，最高奖励800积分/每人" }));
    EXPECT_EQ(texts(*rows[2]), (std::vector<std::string> { "代金券", "该游戏有代金券可领，免费领取！" }));
    // Activity rows are told apart by tag, 1000 plus the index in the activity list, and not by
    // their position among all the rows.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(rows[3 + i]->tag(), static_cast<std::int64_t>(1000 + i));
    // Activity rows carry a line each but the last; the first is marked new.
    auto lines = [](const UI::View& row) {
        // The separator is recognised by its height alone. 0.5 has an exact binary form, so
        // comparing with == works here.
        int count = 0;
        for (const auto& child : row.subviews())
            count += child->frame().height() == 0.5;
        return count;
    };
    EXPECT_EQ(lines(*rows[3]) + lines(*rows[4]) + lines(*rows[5]), 2);
    EXPECT_EQ(tab->actAry().size(), 3u);

    // Tapped from top to bottom, so the expected calls below read in row order. The trial row
    // passes on its whole JSON object, not just the id.
    for (const auto& row : rows)
        row->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(pageSide->calls, (std::vector<std::string> { "toIntroduceDiscount", R"(toTrialDetail:{"tid":"9","total":"800"})",
                                   "toGameVochers:201", "toActDetail:活动1", "toActDetail:活动2", "toActDetail:活动3" }));
}

TEST_F(GameWelfareScrollTest, SectionHeightsAndGrowth)
{
    const double width = UI::Screen::main().width();
    // The height of a section with nothing to list: a picture area in the ratio 270 to 750, plus
    // 60. On a screen 375 wide that is 135 + 60 = 195.
    const double empty = width * 270 / 750 + 60;
    auto gifts = [](int count) { return entries(count, [](int i) { return Fnd::Json::object({ { "cardid", std::to_string(i + 1) }, { "cardname", "礼包" } }); }); };
    struct Case {
        int gifts;
        int servers;
        double giftHeight;
        double serverHeight;
    } cases[] = { { 7, 3, 340, 170 }, { 2, 0, 210, empty }, { 0, 1, empty, 90 } };
    // The server heights fit 40 a row on a base of 50: 3 give 170 and 1 gives 90. With none, the
    // formula does not apply and the section takes the empty height.
    for (const auto& test : cases) {
        auto tab = showTab(game(201, Fnd::Json::object({ { "cardlist", gifts(test.gifts) }, { "serverlist", servers(test.servers) } })));
        EXPECT_EQ(tab->giftView()->frame().height(), test.giftHeight) << test.gifts;
        EXPECT_EQ(tab->serverView()->frame().height(), test.serverHeight) << test.servers;
        // The sections form a chain, each starting where the one above ends, so a wrong height
        // anywhere shows up in the positions that follow.
        EXPECT_DOUBLE_EQ(tab->serverView()->frame().minY(), tab->infoView()->frame().maxY());
        EXPECT_DOUBLE_EQ(tab->giftView()->frame().minY(), tab->serverView()->frame().maxY());
        EXPECT_DOUBLE_EQ(tab->recoView()->frame().minY(), tab->giftView()->frame().maxY());
        EXPECT_EQ(tab->recoView()->frame().width(), width);
        EXPECT_EQ(tab->recoView()->frame().height(), 280);
        // A status bar taller than 20 adds 34 below the last section; mainScrollH and the scroll
        // view's content height both have to include it.
        const double notch = UI::Screen::main().statusBarHeight() > 20 ? 34 : 0;
        EXPECT_DOUBLE_EQ(tab->mainScrollH(), tab->recoView()->frame().maxY() + notch);
        EXPECT_EQ(tab->mainScroll()->contentSize().height, tab->mainScrollH());
    }

    // The introduction unfolds by 120: the sections below follow, the content grows.
    auto tab = showTab(game(201, Fnd::Json::object({ { "cardlist", gifts(2) } })));
    // Positions are noted before the change, so the checks below measure shifts and do not depend
    // on the screen size.
    const double server = tab->serverView()->frame().minY();
    const double gift = tab->giftView()->frame().minY();
    const double reco = tab->recoView()->frame().minY();
    const double content = tab->mainScrollH();
    tab->gameInfoView_showMore(120, "intro");
    EXPECT_DOUBLE_EQ(tab->serverView()->frame().minY(), server + 120);
    EXPECT_DOUBLE_EQ(tab->giftView()->frame().minY(), gift + 120);
    EXPECT_DOUBLE_EQ(tab->recoView()->frame().minY(), reco + 120);
    EXPECT_DOUBLE_EQ(tab->mainScroll()->contentSize().height, content + 120);
    // The gift section's growth moves only what is below it.
    tab->giftView_showMore(-30, "gift");
    EXPECT_DOUBLE_EQ(tab->serverView()->frame().minY(), server + 120);
    // Changes add up: 120 from the introduction less 30 from the gifts leaves 90, for the strip
    // and for the content height alike.
    EXPECT_DOUBLE_EQ(tab->recoView()->frame().minY(), reco + 90);
    EXPECT_DOUBLE_EQ(tab->mainScrollH(), content + 90);
}

TEST_F(GameWelfareScrollTest, RecommendedStripLeavesOutTheShownGame)
{
    const double width = UI::Screen::main().width();
    // The shown game is 201 and also stands second in the list, so five of the six entries remain.
    auto tab = showTab(game(201, Fnd::Json::object({ { "like_game_list",
        likeGames({ { "101", 1 }, { "201", 2 }, { "301", 3 }, { "102", 1 }, { "202", 2 }, { "999", 4 } }) } })));
    const auto& strip = *tab->recoView();
    std::vector<std::string> shown;
    for (const auto& like : strip.gameAry())
        shown.push_back(like->gameid.utf8());
    EXPECT_EQ(shown, (std::vector<std::string> { "101", "301", "102", "202", "999" }));
    auto cells = buttons(strip);
    ASSERT_EQ(cells.size(), 5u);
    // The strip keeps 10 free on both sides. Four cells of (width − 20) / 4 starting at 10
    // therefore end at width − 10.
    EXPECT_DOUBLE_EQ(strip.w(), (width - 20) / 4);
    // Four cells fill the width; the fifth lies past the right edge.
    EXPECT_DOUBLE_EQ(cells[3]->frame().maxX(), width - 10);
    EXPECT_GE(cells[4]->frame().minX(), width - 10);
    // The pill: the bottom label for BT and discount games, "开始玩" for H5 games, else empty.
    EXPECT_EQ(texts(*cells[0]).back(), "0.1折");
    EXPECT_EQ(texts(*cells[1]).back(), "开始玩");
    EXPECT_EQ(texts(*cells[4]).back(), "");
    // After the filtering, index 1 is game 301. An index into the unfiltered list would open 201
    // here.
    cells[1]->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(pageSide->calls, (std::vector<std::string> { "toGameDetail:301" }));

    // Without a list: the title, the line and the end of the list only.
    auto none = showTab(game(201));
    EXPECT_TRUE(none->recoView()->gameAry().empty());
    EXPECT_TRUE(buttons(*none->recoView()).empty());
}

TEST_F(GameWelfareScrollTest, GiftRequestsGoToThePage)
{
    auto tab = showTab(game(201));
    // The delegate methods are called directly, as the gift view and the strip would call them;
    // the tab adds its own game id to the gift request.
    tab->giftView_toMyGift();
    tab->recoGameView_to_gameDetial(GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "102" } })));
    EXPECT_EQ(pageSide->calls, (std::vector<std::string> { "toMyGift:201", "toGameDetail:102" }));
    // A page that has gone: the requests go nowhere.
    pageSide.reset();
    // Nothing is compared from here on: the test passes if both calls return with the fixture's
    // reference to the page given up.
    tab->giftView_toLogin();
    tab->giftView_toMyGift();
}

TEST_F(GameWelfareScrollTest, HeldAtTheTopUntilThePageDocks)
{
    auto tab = showTab(game(201, Fnd::Json::object({ { "serverlist", servers(9) } })));
    int leaves = 0;
    // Only an identity to register with; its value is not read. The handler captures `leaves` by
    // reference.
    auto observer = std::make_shared<int>(0);
    Fnd::NotificationCenter::defaultCenter().addObserver(observer, "leaveTop", nullptr, [&](const Fnd::Notification&) { ++leaves; });
    tab->mainScroll()->setContentOffset({ 0, 150 });
    EXPECT_EQ(tab->mainScroll()->contentOffset().y, 0);
    tab->setVcCanScroll(true);
    // The same offset as before, so the flag alone accounts for the different result.
    tab->mainScroll()->setContentOffset({ 0, 150 });
    EXPECT_EQ(tab->mainScroll()->contentOffset().y, 150);
    // Pulling past the top puts the offset back to 0 and clears the flag, which returns the tab to
    // the held state it started in.
    tab->mainScroll()->setContentOffset({ 0, -5 });
    EXPECT_FALSE(tab->vcCanScroll());
    EXPECT_EQ(tab->mainScroll()->contentOffset().y, 0);
    EXPECT_EQ(leaves, 2);
}

}
