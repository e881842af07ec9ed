/*
 * Runs the ranking page over the sandbox server and checks which games it lists, how places are
 * drawn and what a later reply may change. One "ranking" request brings two lists, new and
 * welfare; the page keeps both and shows the one whose pill is chosen. Expected ids are read from
 * the sandbox's ranking_entries table, and tests alter that table, replace the reply or hold it
 * before asking again. They read the page after settling, except where a held reply would keep
 * settle waiting.
 */
#include "catalogue/GameRankVC.h"
#include "catalogue/RankBTGameCell.h"
#include "catalogue/RankH5GameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using Fnd::Json;

class RankPage : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The page pushed over a screen of the first tab.
    void open()
    {
        show(BaseVC::make());
        page = GameRankVC::make();
        navigation->pushViewController(page, false);
        // Lets the first reply in, so a test that calls open starts with both lists filled.
        settle();
    }
    std::size_t rankingRequests() const { return fieldOf("ranking", "api").size(); }
    std::vector<std::string> shownIds() const
    {
        std::vector<std::string> ids;
        for (const auto& game : page->shownList())
            ids.push_back(game->gameid.utf8());
        return ids;
    }
    std::vector<std::string> sandboxList(const std::string& list)
    {
        // Reads the table at the moment of the call, so the result follows rows a test has changed
        // since the page loaded.
        std::vector<std::string> ids;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT gameid FROM ranking_entries WHERE list = ? ORDER BY sort", { list }))
                ids.push_back(Sandbox::Database::text(row, "gameid"));
        });
        return ids;
    }
    // The place number and medal of a row, as "medal" or the number's text.
    std::string placeShown(std::int64_t row)
    {
        auto cell = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        EXPECT_TRUE(cell) << row;
        // EXPECT_TRUE above records the failure but does not stop, so a null cell has to be turned
        // away here.
        if (!cell)
            return "";
        // The two cell classes each have their own parts member, so both casts are tried; a cell
        // of another class leaves this null and gives "?".
        const RankRowParts::Parts* parts = nullptr;
        if (auto bt = std::dynamic_pointer_cast<RankBTGameCell>(cell))
            parts = &bt->parts;
        else if (auto h5 = std::dynamic_pointer_cast<RankH5GameCell>(cell))
            parts = &h5->parts;
        if (!parts)
            return "?";
        // A medal counts only while the number is hidden. Row 0 needs game_rank_icon1 and row 2
        // game_rank_icon3; a picture for another place gives "wrong medal".
        if (!parts->numberImg->isHidden() && parts->numberLab->isHidden())
            return parts->numberImg->image() == UI::Image::named("game_rank_icon" + std::to_string(row + 1)) ? "medal" : "wrong medal";
        // Here a visible picture means that the number is visible too, which gives "both" and
        // fails the callers' comparison.
        return parts->numberImg->isHidden() ? parts->numberLab->text().utf8() : "both";
    }

    std::shared_ptr<GameRankVC> page;
};

TEST_F(RankPage, OneRequestLoadsBothListsAndThePillsSwitchWithoutAnother)
{
    open();
    EXPECT_EQ(rankingRequests(), 1u);
    EXPECT_EQ(shownIds(), sandboxList("new"));
    EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), static_cast<std::int64_t>(sandboxList("new").size()));
    // Makes sure that the picture exists. Without this the next comparison could pass with null on
    // both sides.
    ASSERT_TRUE(UI::Image::named("game_rank_banner_1"));
    EXPECT_EQ(page->m_topBannerImg->image(), UI::Image::named("game_rank_banner_1"));

    // The pills have round ends.
    for (const auto& pill : { page->m_newBtn, page->m_welfareBtn })
        EXPECT_DOUBLE_EQ(pill->layer().cornerRadius(), pill->frame().height() / 2);

    ASSERT_TRUE(driver->tapText("超值福利榜"));
    settle();
    // Type 2 is the welfare list, and the table, banner and pill colours below must all follow it.
    EXPECT_EQ(page->m_showType, 2);
    EXPECT_EQ(shownIds(), sandboxList("benefits"));
    EXPECT_EQ(page->gameTable->numberOfRowsInSection(0), static_cast<std::int64_t>(sandboxList("benefits").size()));
    EXPECT_EQ(page->m_topBannerImg->image(), UI::Image::named("game_rank_banner_2"));
    EXPECT_EQ(page->m_welfareBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    // The pill that is not chosen has to turn grey; checking the blue one alone would miss two
    // pills lit together.
    EXPECT_EQ(page->m_newBtn->currentTitleColor(), Gfx::Color::rgb(0x808080));

    ASSERT_TRUE(driver->tapText("新游榜"));
    settle();
    EXPECT_EQ(shownIds(), sandboxList("new"));
    EXPECT_EQ(page->m_topBannerImg->image(), UI::Image::named("game_rank_banner_1"));
    EXPECT_EQ(rankingRequests(), 1u) << "switching sends nothing";

    // Pulling either way asks for both again and never appends.
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    // One request from opening and one for each pull make 3. The unchanged ids then show that the
    // footer's pull replaced the list and did not add to it.
    EXPECT_EQ(rankingRequests(), 3u);
    EXPECT_EQ(shownIds(), sandboxList("new"));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RankPage, TheFirstThreeRowsShowMedalsAndTheFourthItsNumber)
{
    open();
    EXPECT_EQ(placeShown(0), "medal");
    EXPECT_EQ(placeShown(1), "medal");
    EXPECT_EQ(placeShown(2), "medal");
    // Row 3 is the first without a medal and shows 3 + 1 = 4.
    EXPECT_EQ(placeShown(3), "4");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RankPage, ARowOpensTheDetailPageOfItsGame)
{
    open();
    // The welfare list is chosen first, so a page that looked the row up in the new list would
    // open a different game.
    ASSERT_TRUE(driver->tapText("超值福利榜"));
    settle();
    auto cell = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // Row 1 is the second entry. With fewer than two entries at() throws, where an index would
    // read past the end.
    EXPECT_EQ(detail->gameid.utf8(), sandboxList("benefits").at(1));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RankPage, ARankingMissingEmptyOrWithoutAListKeepsWhatItHad)
{
    open();
    // Read before the replies are replaced; the page must still hold these ids after each of them.
    const std::vector<std::string> welfare = sandboxList("benefits");
    // Each reply gives the new ranking one game, 301, which proves that it was read. The welfare
    // ranking is in turn absent, an empty string, a list that is text and a list that is a single
    // object, and none of these may clear the old rows.
    const char* replies[] = {
        R"({"ranking_new":{"list":[{"gameid":"301","game_type":"3"}]}})",
        R"({"ranking_new":{"list":[{"gameid":"301","game_type":"3"}]},"ranking_benefits":""})",
        R"({"ranking_new":{"list":[{"gameid":"301","game_type":"3"}]},"ranking_benefits":{"list":"101"}})",
        R"({"ranking_new":{"list":[{"gameid":"301","game_type":"3"}]},"ranking_benefits":{"list":{"gameid":"101"}}})",
    };
    for (const char* data : replies) {
        SCOPED_TRACE(data);
        // The handler captures this string by value, so it owns its body and does not depend on
        // the loop's variables.
        std::string body = data;
        peer.server.handlers().add("ranking", [body](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(body); });
        page->gameTable->refreshHeader()->beginRefreshing();
        settle();
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(page->gameNewAry.size(), 1u);
        EXPECT_EQ(page->gameNewAry[0]->gameid.utf8(), "301");
        std::vector<std::string> kept;
        for (const auto& game : page->gameWelfareAry)
            kept.push_back(game->gameid.utf8());
        EXPECT_EQ(kept, welfare);
    }

    // A reply that is not "ok" changes nothing, nor does a failed one.
    const TestSupport::Reply failures[] = { R"({"state":"error","msg":"维护中"})", TestSupport::ReplyKind::ServerError };
    for (const auto& reply : failures) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(peer.server, "ranking", reply);
        page->gameTable->refreshHeader()->beginRefreshing();
        settle();
        // These numbers are what the loop above left behind, one new game and the full welfare
        // list, so this part has to run after it.
        EXPECT_EQ(page->gameNewAry.size(), 1u);
        EXPECT_EQ(page->gameWelfareAry.size(), welfare.size());
        EXPECT_EQ(shownIds(), std::vector<std::string> { "301" });
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RankPage, AnEarlierPullAnsweringLateDoesNotReplaceTheLaterOne)
{
    open();
    // Leaves a single game in the new ranking, so the two replies can be told apart: 301 for the
    // earlier request, 302 for the later.
    auto setNewRanking = [&](std::int64_t gameid) {
        sql("DELETE FROM ranking_entries WHERE list = 'new'");
        sql("INSERT INTO ranking_entries (list, sort, gameid) VALUES ('new', 1, ?)", { gameid });
    };
    setNewRanking(301);
    TestSupport::putReply(peer.server, "ranking", TestSupport::ReplyKind::Held);
    page->getRankingData();
    // The first request must have reached the server before the table changes, or it too could be
    // answered with 302.
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    setNewRanking(302);
    page->getRankingData();
    // Until the later reply is in, the earlier one still held (a settle would wait for it).
    auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    // Turns the run loop by hand until the later reply shows. The deadline makes a reply that
    // never comes fail the ASSERT below in place of looping forever.
    while (shownIds() != std::vector<std::string> { "302" } && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    ASSERT_EQ(shownIds(), (std::vector<std::string> { "302" }));
    // Released only now, so the older reply is certain to arrive after the newer one.
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(shownIds(), (std::vector<std::string> { "302" })) << "the older reply is dropped";
    TestSupport::expectRealFlow(peer.server);
}

// The operations no control reaches, where they change what the page holds or shows.
TEST_F(RankPage, TheUnreachedOperationsOpenAGameByTagAndFillBothListsFromTheOlderReply)
{
    open();
    auto button = UI::Button::make();
    // Tags count from 1001, so 1002 means index 1, the second game on show.
    button->setTag(1002);
    page->rankBtnClick(*button);
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), sandboxList("new").at(1));
    navigation->popViewController(false);
    settle();

    // One below the first tag, one past the last, and 0. With three games on show the tags 1001 to
    // 1003 name a game, and 1004 is the first that does not.
    for (std::int64_t tag : { std::int64_t { 1000 }, 1001 + static_cast<std::int64_t>(page->shownList().size()), std::int64_t { 0 } }) {
        button->setTag(tag);
        page->rankBtnClick(*button);
        settle();
        EXPECT_EQ(navigation->topViewController(), page) << "tag " << tag << " names no game";
    }

    Json older = Json::parse(R"({"hot_list":[{"gameid":"302","game_type":"3"},{"gameid":"101","game_type":"1"}]})");
    // setViewData goes by m_page, so it is set by hand before each call: at 2 the lists keep their
    // rows, at 1 both take the two games of hot_list.
    page->m_page = 2;
    page->setViewData(older);
    settle();
    EXPECT_EQ(page->gameNewAry.size(), sandboxList("new").size()) << "only page 1 fills the lists";
    page->m_page = 1;
    page->setViewData(older);
    settle();
    EXPECT_EQ(shownIds(), (std::vector<std::string> { "302", "101" }));
    ASSERT_EQ(page->gameWelfareAry.size(), 2u);
    // The welfare list is filled from the same hot_list in the same order, so index 1 is 101 here
    // as well.
    EXPECT_EQ(page->gameWelfareAry[1]->gameid.utf8(), "101");
    EXPECT_FALSE(page->gameTable->refreshFooter()->isHidden());
    TestSupport::expectRealFlow(peer.server);
}

}
