/*
 * Checks how the recommend page turns one reply into a stacked header, and how it takes a second
 * reply. A test shapes the reply by editing the sandbox's catalogue or by putting a reply of its
 * own in place, then opens the page or calls getAllData(), and lets everything settle before it
 * reads frames and model arrays. Edits stay in the catalogue for the rest of a test, so later
 * loads build on earlier ones. The last test leaves out the settling and steps the run loop by
 * hand, to catch the page halfway through its build.
 */
#include "catalogue/GameTypeClassifyVC.h"
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/AppDelegate.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "screenparts/cards/CommendGameActView.h"
#include "home/sections/CommendGameTypeView_5.h"
#include "home/sections/CommendGameTypeView_6.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/home/recommend/RecommendFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"
#include "screenparts/cards/TrailPlayView.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace RecommendTests {

namespace {

// Adds nothing to the fixture; TEST_F names the suite after the class, so these tests get a suite
// of their own.
class RecommendAssembly : public RecommendFixture { };

// Each view starts where the one before it ends, and is drawn (taller than 0).
void expectStacked(const std::vector<std::pair<std::string, std::shared_ptr<UI::View>>>& stack)
{
    // The list has to be in order from top to bottom. Frames are compared as they are, without
    // conversion, so the views need the same parent.
    for (std::size_t i = 0; i < stack.size(); ++i) {
        SCOPED_TRACE(stack[i].first);
        // A missing view ends this helper but not the test that called it, since ASSERT returns
        // from the current function alone.
        ASSERT_TRUE(stack[i].second);
        EXPECT_FALSE(stack[i].second->isHidden());
        EXPECT_GT(stack[i].second->frame().height(), 0);
        if (i > 0) {
            EXPECT_DOUBLE_EQ(stack[i].second->frame().y(), stack[i - 1].second->frame().maxY()) << "after " << stack[i - 1].first;
        }
    }
}

TEST_F(RecommendAssembly, ThreeModulesAndPlaquesTwoToEightStackInReplyOrderAroundTheGuide)
{
    // The catalogue already has plaques 2, 3, 5 and 8, so adding 4, 6 and 7 leaves no gap from 2
    // to 8. Three modules are fewer than the plaques need, which is what sends some of them below
    // the guide.
    editCatalogue([](Sandbox::Database& database) {
        database.run("DELETE FROM recommend_modules WHERE id > 3");
        database.run("INSERT INTO recommend_plaques (number, gameid, tp_type, pic, title) VALUES "
                     "(4, 201, 1, '{web}/img/banner/201.png', '苍穹之翼'), (6, 203, 2, '{web}/img/banner/203.png', '剑影'), "
                     "(7, 204, 1, '{web}/img/banner/204.png', '王城争霸')");
    });
    openPage();

    ASSERT_EQ(page->m_gameManage_1234_array.size(), 3u);
    // Plaque n is at index n − 1, and index 0 is the first ad carousel. Being a reference, ads
    // shows the new plaques after a reload. Plaque n + 1 comes right after module n; once the
    // modules run out the guide follows, and then the plaques that are left, here 5 to 8.
    const auto& ads = page->m_insertADView;
    expectStacked({ { "first ad carousel", ads[0] }, { "content_34", page->contentView_34 }, { "M1", page->game_manage_1[0] },
        { "P2", ads[1] }, { "M2", page->game_manage_2[0] }, { "P3", ads[2] }, { "M3", page->game_manage_3[0] }, { "P4", ads[3] },
        { "guide", page->contentView_strategy }, { "P5", ads[4] }, { "P6", ads[5] }, { "P7", ads[6] }, { "P8", ads[7] },
        { "trade", page->m_accountTradeView }, { "genres", page->m_hotTypeView } });
    // Without a festival theme the tip follows the genres; the header ends with the tip.
    EXPECT_EQ(page->festivalView->frame().height(), 0);
    EXPECT_DOUBLE_EQ(page->gameNewView->frame().y(), page->m_hotTypeView->frame().maxY());
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), page->gameNewView->frame().maxY());
    EXPECT_EQ(page->gameTable->tableHeaderView(), page->headView);

    // A reload with five modules keeps the module views and makes the plaques anew.
    auto grid = page->game_manage_1[0];
    // This copy keeps the old plaque alive through the reload, so that it can be compared with the
    // new one and seen to have left its parent.
    auto plaque = ads[1];
    // Module 4 has style "1" like an earlier one, so it takes the second place in game_manage_1.
    // Module 5 draws nothing but still counts as a place, so plaque 6 comes before the guide and 7
    // and 8 after it.
    editCatalogue([](Sandbox::Database& database) {
        database.run("INSERT INTO recommend_modules (id, sort, style_id, title, gameids) VALUES (4, 40, '1', 'H5', '301,302'), "
                     "(5, 50, '9', '未知样式', '101')");
    });
    page->getAllData();
    settle();
    EXPECT_EQ(page->game_manage_1[0], grid);
    EXPECT_NE(page->m_insertADView[1], plaque);
    EXPECT_EQ(plaque->superview(), nullptr);
    // Module 5 has a style the page does not draw; plaque 6 still follows its place.
    expectStacked({ { "M3", page->game_manage_3[0] }, { "P4", page->m_insertADView[3] }, { "M4", page->game_manage_1[1] },
        { "P5", page->m_insertADView[4] }, { "P6", page->m_insertADView[5] }, { "guide", page->contentView_strategy },
        { "P7", page->m_insertADView[6] }, { "P8", page->m_insertADView[7] } });
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendAssembly, GenresFillTheTilesByLbSortAndOpenTheirGenre)
{
    editCatalogue([](Sandbox::Database& database) {
        // List order stays by genre id: lb_sort 8, 1, 2, ..., 7.
        database.run("UPDATE recommend_genres SET lb_sort = CASE WHEN lb_sort = 1 THEN 8 ELSE lb_sort - 1 END");
    });
    openPage();

    // A tile's tag is 9000 plus the genre's lb_sort. The cast gives null both when no view has the
    // tag and when the view is not a button.
    auto tile = [&](int tag) { return std::dynamic_pointer_cast<UI::Button>(page->m_hotTypeView->viewWithTag(tag)); };
    ASSERT_TRUE(tile(9008));
    // The genre that had lb_sort 1 now has 8, so the first entry of the list must fill the last
    // tile. Filling the tiles in list order would put it in 9001.
    EXPECT_EQ(tile(9008)->currentTitle().utf8(), "角色扮演");
    EXPECT_EQ(tile(9001)->currentTitle().utf8(), "动作");
    EXPECT_EQ(tile(9007)->currentTitle().utf8(), "竞速");
    // "BA68C8" without "#" is read too.
    EXPECT_EQ(tile(9002)->backgroundColor(), Gfx::Color::rgb(0xBA68C8));
    // Two rows of four: the second row lies below the first, column under column.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(tile(9005 + i)->frame().x(), tile(9001 + i)->frame().x());
        EXPECT_DOUBLE_EQ(tile(9005 + i)->frame().y(), tile(9001)->frame().maxY() + UI::Screen::fitted(6));
        EXPECT_DOUBLE_EQ(tile(9001 + i)->frame().y(), tile(9001)->frame().y());
    }

    // The genres lie far down the header, so the table is scrolled to them first; a tap can land
    // only on a tile that is on the screen.
    page->gameTable->setContentOffset({ 0, page->m_hotTypeView->frame().y() });
    settle();
    ASSERT_TRUE(driver->tap(tile(9008)));
    settle();
    auto classify = std::dynamic_pointer_cast<GameTypeClassifyVC>(pushed());
    ASSERT_TRUE(classify);
    // The tile has tag 9008, yet the index passed on is "1": the place in the grid does not decide
    // which genre opens.
    EXPECT_EQ(classify->classifyIndex.utf8(), "1");
    EXPECT_EQ(classify->input, 1);
    EXPECT_TRUE(classify->isShowFullScreen);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendAssembly, ModuleLineNumIsWrittenBeforeTheModulesAsNullTextOrEmpty)
{
    struct Case {
        const char* edit;
        const char* stored;
    };
    // The cases run in this order on one catalogue: the third inserts the row that the second
    // deleted. A missing row ends as the text "(null)", while a row with a NULL value ends as an
    // empty string.
    const Case cases[] = {
        { "UPDATE recommend_settings SET value = '3' WHERE name = 'module_line_num'", "3" },
        { "DELETE FROM recommend_settings WHERE name = 'module_line_num'", "(null)" },
        { "INSERT INTO recommend_settings (name, value) VALUES ('module_line_num', NULL)", "" },
    };
    openPage();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.edit);
        editCatalogue([&](Sandbox::Database& database) { database.run(test.edit); });
        page->getAllData();
        settle();
        EXPECT_EQ(AppDelegate::shared().module_line_num, test.stored);
        // With no modules the loop below would check nothing and pass. The modules must carry the
        // value of this same load, not the one before it, so the shared value has to be stored
        // before they are read.
        ASSERT_FALSE(page->m_gameManage_1234_array.empty());
        for (const auto& module : page->m_gameManage_1234_array)
            EXPECT_EQ(module->line_num.utf8(), test.stored);
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendAssembly, MenuShowsTheListedEntriesSideBySideAndTheTrialBannerTakesItsHeight)
{
    editCatalogue([](Sandbox::Database& database) {
        database.run("DELETE FROM recommend_menu");
        // "12", ":" and "0" name no entry.
        database.run("INSERT INTO recommend_menu (menu_id, sort, title) VALUES ('3', 1, 'a'), ('1', 2, 'b'), ('12', 3, 'c'), ('5', 4, 'd'), (':', 5, 'e'), ('0', 6, 'f')");
        database.run("DELETE FROM trials WHERE tid = 602");
    });
    openPage();

    double entry = page->m_btn[0]->frame().width();
    // The entry with menu_id n is m_btn[n − 1], but its place comes from sort. Menu 3 is therefore
    // first, 1 second and 5 third. The unknown "12" is sorted between 1 and 5 and must leave no
    // gap, or m_btn[4] would start at 3 entries instead of 2.
    EXPECT_EQ(page->m_btn[2]->frame().x(), 0);
    EXPECT_EQ(page->m_btn[0]->frame().x(), entry);
    EXPECT_EQ(page->m_btn[4]->frame().x(), 2 * entry);
    for (int hidden : { 1, 3, 5, 6, 7, 8 })
        EXPECT_TRUE(page->m_btn[static_cast<std::size_t>(hidden)]->isHidden()) << hidden + 1;
    EXPECT_DOUBLE_EQ(page->m_btnScrollView->contentSize().width, 3 * entry);

    // The strip sits between the banner and the menu; one trial makes the banner 182 high.
    EXPECT_DOUBLE_EQ(page->m_actView->frame().y(), page->banner->frame().maxY());
    EXPECT_DOUBLE_EQ(page->m_btnView->frame().y(), page->m_actView->frame().maxY());
    EXPECT_EQ(page->tryView->frame().height(), 182);
    EXPECT_EQ(page->tryView->trailAry.size(), 1u);

    struct Case {
        const char* edit;
        double height;
        bool hidden;
    };
    // These edits follow on from the one trial left above: the first brings the count to two and
    // the height from 182 to 202, the second takes all trials away.
    const Case cases[] = {
        { "INSERT INTO trials (tid, sort, gameid, title, pic) VALUES (602, 20, 204, '王城争霸', '{web}/img/banner/204.png')", 202, false },
        // No trials: the sandbox leaves "trial_list" out.
        { "DELETE FROM trials", 0, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.edit);
        editCatalogue([&](Sandbox::Database& database) { database.run(test.edit); });
        page->getAllData();
        settle();
        EXPECT_EQ(page->tryView->frame().height(), test.height);
        EXPECT_EQ(page->tryView->isHidden(), test.hidden);
        // The next view is placed by the banner's bottom edge even when the banner is hidden, so
        // hiding alone would leave a gap; the height has to fall to 0 as well.
        EXPECT_DOUBLE_EQ(page->willPlayView->frame().y(), page->tryView->frame().maxY());
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendAssembly, StoresMaxGameidAndTheNewGamesWithVouchers)
{
    openPage();
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("btMaxGameid").utf8(), "205");
    // "index_page_new" lists 101, 102, 104, 201, 202; 104 has no voucher.
    std::vector<std::string> fresh;
    // Game 104 is dropped and the others keep the order of the reply.
    for (const auto& game : page->m_newHelpArray)
        fresh.push_back(game->gameid.utf8());
    EXPECT_EQ(fresh, (std::vector<std::string> { "101", "102", "201", "202" }));

    // The new-games strip holds every hot game, in a new order on each load.
    auto order = [&] {
        std::vector<std::string> ids;
        for (const auto& game : page->willPlayGameAry)
            ids.push_back(game->gameid.utf8());
        return ids;
    };
    // A fixed seed makes both shuffles the same on each run. Without it the two orders of six
    // games could now and then be equal, and the comparison below would fail by chance.
    page->shuffleSource.seed(7);
    page->getAllData();
    settle();
    auto first = order();
    page->getAllData();
    settle();
    auto second = order();
    // The orders are compared before the sorting below, which removes the difference. The sorted
    // lists then show that shuffling neither lost nor doubled a game.
    EXPECT_NE(first, second);
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(first, (std::vector<std::string> { "101", "104", "202", "205", "301", "303" }));
    EXPECT_EQ(second, first);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(RecommendAssembly, WronglyTypedSectionsHideTheirPartAndAReplyNotOkOrFailedChangesNothing)
{
    openPage();
    // Taken from a good load, these are the values the two bad replies must leave as they are, and
    // the trade count must outlast the wrongly typed reply too.
    const double header = page->headView->frame().height();
    const auto tradeCount = page->m_tradeArray.size();

    peer.server.handlers().add("index_page_recommend_v3", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::error("busy");
    });
    page->getAllData();
    settle();
    EXPECT_EQ(page->headView->frame().height(), header);
    // Nor does a failed one.
    TestSupport::putReply(peer.server, "index_page_recommend_v3", TestSupport::ReplyKind::ServerError);
    page->getAllData();
    settle();
    EXPECT_EQ(page->headView->frame().height(), header);
    EXPECT_EQ(page->m_tradeArray.size(), tradeCount);

    // The reply itself is ok, so the page does take it in, but its sections hold the wrong kind of
    // value: a dictionary or text for a list, a number for an entry, null for a list. One bad
    // section must not stop the ones after it.
    peer.server.handlers().add("index_page_recommend_v3", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"({"module_line_num":2,"icon_menu_list":[1],"slider_list_2":{"a":1},"slider_list":"x",
            "luobogonggao":{"a":1},"index_page_new":{"list":7},"trial_list":{},"index_page_hot":[],"table_plaque":[3],
            "content_34":{"game_items":"x"},"game_manage_1234":{"a":{"style_id":"1"}},"strategy_list":null,"trade_list":{"a":1},
            "recommend_genre":{"title":5,"list":[{"lb_sort":"x","genre_name":null,"bg_color":"#zz"},7]},"max_gameid":205})");
    });
    page->getAllData();
    settle();
    // The number 2 is accepted here and stored as text.
    EXPECT_EQ(AppDelegate::shared().module_line_num, "2");
    EXPECT_TRUE(page->m_actView->isHidden());
    EXPECT_EQ(page->m_actView->frame().height(), 0);
    EXPECT_TRUE(page->tryView->isHidden());
    EXPECT_TRUE(page->willPlayView->isHidden());
    EXPECT_TRUE(page->contentView_34->isHidden());
    EXPECT_TRUE(page->contentView_strategy->isHidden());
    EXPECT_TRUE(page->m_gameManage_1234_array.empty());
    // Module views outlive a reload, so a place in the array is either still empty or holds a
    // hidden view from the first load. Plaques are made anew, so their places must be empty; the
    // loop below starts at 1 because place 0 is the ad carousel.
    for (const auto& module : page->game_manage_1)
        EXPECT_TRUE(!module || module->isHidden());
    for (std::size_t i = 1; i < page->m_insertADView.size(); ++i)
        EXPECT_FALSE(page->m_insertADView[i]) << i;
    // A wrongly typed trade list keeps the goods; a number is no "max_gameid".
    EXPECT_EQ(page->m_tradeArray.size(), tradeCount);
    EXPECT_EQ(Fnd::UserDefaults::standard().stringForKey("btMaxGameid").utf8(), "205");
    // The genre entry that is no dictionary names no tile; the invalid colour keeps the tile's.
    EXPECT_EQ(page->m_recommendAry.size(), 1u);
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), page->gameNewView->frame().maxY());
}


// The header is built a section a turn and each reply stacked a module a turn. A reply that
// comes meanwhile waits for the build's end (the steps are held back by a tracking scroll
// while it comes), then the page shows that reply: first while the header is being built,
// then while another reply is being stacked.
TEST_F(RecommendAssembly, AReplyThatComesWhileThePageIsBuiltWaitsForTheBuildsEnd)
{
    auto& loop = Fnd::RunLoop::main();
    auto holdNextReply = [&] {
        TestSupport::putReply(peer.server, "index_page_recommend_v3", TestSupport::ReplyKind::Held);
    };
    // Lets the held reply come while the build's steps wait.
    auto deliverHeldReply = [&] {
        // The request has to be at the server before the release, or there would be nothing to let
        // go. Tracking is entered before the release, so the build cannot move on while the
        // transfer ends. The lambda leaves the loop tracking: the caller checks the half-built
        // page and then calls leaveTracking().
        ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
        loop.enterTracking();
        peer.server.releaseHeld();
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] { return loop.busyCount(Fnd::BusyKind::Transfer) == 0; }, "the released reply's transfer", loop));
        EXPECT_TRUE(page->isBuilding());
    };

    // The page asks for its data as soon as its view loads, so the hold must be in place before
    // the page is made.
    holdNextReply();
    // These are the steps of openPage() without its settle(), which would run the build to its end
    // before the test could look at it.
    page = CommendGameVC::make();
    home = page;
    navigation = BaseNavVC::make(page);
    tabs = UI::TabBarController::make();
    tabs->setViewControllers({ navigation });
    UI::setRootViewController(*window, tabs);
    ASSERT_TRUE(page->isViewLoaded());
    ASSERT_TRUE(page->isBuilding());
    EXPECT_TRUE(page->banner);
    EXPECT_FALSE(page->m_btnView) << "the menu is not built on the view's load";
    // One turn takes the build a step further, so the reply meets a header that is begun but not
    // finished.
    loop.runOnce();
    deliverHeldReply();
    // Nothing of the reply reached the half-built header.
    EXPECT_FALSE(page->gameNewView);
    EXPECT_TRUE(page->bannerAry.empty());
    EXPECT_TRUE(page->m_gameManage_1234_array.empty());
    // The build's steps go on from here. settle() covers both the rest of the header and the reply
    // that waited for it.
    loop.leaveTracking();
    settle();
    EXPECT_FALSE(page->isBuilding());
    const auto& ads = page->m_insertADView;
    // The catalogue is unchanged so far, with five modules. Numbers 4 and 6 are not among its
    // plaques, so M4 follows M3 directly and the guide follows M5; plaque 8 has no module before
    // it and comes after the guide.
    ASSERT_EQ(page->m_gameManage_1234_array.size(), 5u);
    EXPECT_FALSE(page->bannerAry.empty());
    // The catalogue's plaques are 2, 3, 5 and 8.
    expectStacked({ { "first ad carousel", ads[0] }, { "content_34", page->contentView_34 }, { "M1", page->game_manage_1[0] },
        { "P2", ads[1] }, { "M2", page->game_manage_2[0] }, { "P3", ads[2] }, { "M3", page->game_manage_3[0] },
        { "M4", page->game_manage_1[1] }, { "P5", ads[4] }, { "M5", page->game_manage_2[1] },
        { "guide", page->contentView_strategy }, { "P8", ads[7] }, { "trade", page->m_accountTradeView },
        { "genres", page->m_hotTypeView } });

    // Three modules are being stacked when a reply with one comes: the page ends with one.
    editCatalogue([](Sandbox::Database& database) { database.run("DELETE FROM recommend_modules WHERE id > 3"); });
    page->getAllData();
    // getAllData() returns before the reply is here, so the test waits until stacking has begun.
    // The single turn after it leaves the three modules partly stacked when the next reply is
    // asked for.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return page->isBuilding(); }, "the page's build of the reply", loop));
    loop.runOnce();
    holdNextReply();
    editCatalogue([](Sandbox::Database& database) { database.run("DELETE FROM recommend_modules WHERE id > 1"); });
    page->getAllData();
    deliverHeldReply();
    loop.leaveTracking();
    settle();
    EXPECT_FALSE(page->isBuilding());
    ASSERT_EQ(page->m_gameManage_1234_array.size(), 1u);
    // The views of modules 2 and 3 are hidden rather than removed. With one module left, plaque 2
    // alone stands before the guide, and 3, 5 and 8 move below it.
    EXPECT_TRUE(page->game_manage_2[0]->isHidden());
    EXPECT_TRUE(page->game_manage_3[0]->isHidden());
    expectStacked({ { "first ad carousel", ads[0] }, { "content_34", page->contentView_34 }, { "M1", page->game_manage_1[0] },
        { "P2", ads[1] }, { "guide", page->contentView_strategy }, { "P3", ads[2] }, { "P5", ads[4] }, { "P8", ads[7] },
        { "trade", page->m_accountTradeView }, { "genres", page->m_hotTypeView } });
    // The header's height must be that of the last reply; a height left from the three-module
    // build would reach past the tip.
    EXPECT_DOUBLE_EQ(page->headView->frame().height(), page->gameNewView->frame().maxY());
    TestSupport::expectRealFlow(peer.server);
}

}

}
