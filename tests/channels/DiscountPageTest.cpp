/*
 * Tests the discount channel page against a sandbox server whose database some tests edit. The
 * usual path is to change rows, open the page or pull its refresh header, then read the result
 * back from the live views. The fixture turns the head view into an ordered list of short module
 * names and the table into a list of ids, so a whole layout is compared at once. Rows have to be
 * changed before the load that should show them, and settle() has to run after a refresh before
 * its result is checked.
 */
#include "channels/ChannelActView.h"
#include "kernel/models/GameManage1234Model.h"
#include "screenparts/lists/ZKGameCell.h"
#include "channels/ZKGameVC.h"
#include "kernel/models/GameModel.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "screenparts/cards/TrailPlayView.h"

#include <algorithm>
#include <cmath>

namespace ChannelPagesTests {

class DiscountPage : public ChannelPagesFixture {
protected:
    // Makes a new page on each call, so one test may open it several times, as the screen size
    // test does. Database rows and the device profile have to be set beforehand, because the first
    // page is requested in here.
    void open()
    {
        page = ZKGameVC::make();
        show(page);
    }

    // The shown parts of the head view from the festival image's bottom down, by name; each
    // starts where the one before ends.
    std::vector<std::string> modules() const
    {
        std::vector<std::pair<double, std::string>> parts;
        // Views are recognised by pointer, and slot k is reported as k + 1, so slot 0 reads "LD1"
        // or "ad1". A view that is no module gives an empty string, which the loop below uses to
        // skip it.
        auto name = [&](const std::shared_ptr<UI::View>& view) -> std::string {
            for (std::size_t k = 0; k < ZKGameVC::flashSlots; ++k) {
                if (view == page->m_flash_discount_view[k])
                    return "LD" + std::to_string(k + 1);
                if (view == page->m_insertADView[k])
                    return "ad" + std::to_string(k + 1);
            }
            if (view == page->m_newGameView)
                return "new";
            if (view == page->m_hotGameView)
                return "hot";
            if (view == page->gameNewView)
                return "title";
            return {};
        };
        for (auto& view : page->headView->subviews()) {
            std::string found = name(view);
            // A part that is hidden or has no height takes no room, so it must not enter the chain
            // of edges checked below.
            if (!found.empty() && !view->isHidden() && view->frame().height() > 0)
                parts.push_back({ view->frame().y(), found });
        }
        std::stable_sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<std::string> names;
        double y = page->festivalView->frame().maxY();
        for (auto& [top, found] : parts) {
            // A gap or an overlap shows up here: if one part ends at 300, the next has to begin at
            // 300.
            EXPECT_DOUBLE_EQ(top, y) << found;
            names.push_back(found);
            // The sorted list holds only tops and names, so the view is found again by name to
            // learn where it ends.
            for (auto& view : page->headView->subviews()) {
                if (name(view) == found)
                    y = view->frame().maxY();
            }
        }
        // The title closes the head view, so its bottom edge fixes the height.
        EXPECT_DOUBLE_EQ(page->headView->frame().height(), page->gameNewView->frame().maxY());
        return names;
    }

    std::vector<std::string> rowIds() const
    {
        std::vector<std::string> ids;
        // An entry with tp_type 0 is a game and gives its id; another gives its type, so tp_type 2
        // reads "tp2".
        for (auto& game : page->gameAry)
            ids.push_back(game->tp_type == 0 ? game->gameid.utf8() : "tp" + std::to_string(game->tp_type));
        return ids;
    }

    std::shared_ptr<ZKGameVC> page;
};

TEST_F(DiscountPage, TheHeadViewInterleavesSixLimitedDiscountModulesWithTheNewAndHotModulesAndSixAds)
{
    peer.server.withDatabase([](Sandbox::Database& database) {
        database.query("DELETE FROM channel_index_flash WHERE game_type = 2");
        database.query("DELETE FROM channel_index_top WHERE game_type = 2");
        // Eight modules are stored though only six have a place, so LD7 and LD8 must not turn up
        // in the list.
        for (std::int64_t k = 1; k <= 8; ++k) {
            database.query("INSERT INTO channel_index_flash (game_type, sort, title, extend_endtime, gameids) VALUES (2, ?, ?, '1924963199', '201,202')",
                { k, "LD" + std::to_string(k) });
        }
        // Position "3" twice (the later wins), "7" and none ignored.
        for (const char* position : { "1", "2", "3", "3", "4", "5", "6", "7", "" }) {
            // The sort value is the current row count, which grows with each insert. Entries
            // therefore sort in the order of the loop, and the second "3" is the later one.
            database.query("INSERT INTO channel_index_top (game_type, sort, position, tp_type, title, pic, page_type) "
                           "VALUES (2, (SELECT COUNT(*) FROM channel_index_top), ?, 1, ?, '{web}/img/banner/201.png', 'gameinfo')",
                { std::string(position), std::string("ad") + position });
        }
    });
    open();
    EXPECT_EQ(fieldOf("game_index_page", "order"), (std::vector<std::string> { "hot" }));
    EXPECT_EQ(fieldOf("game_index_page", "game_type"), (std::vector<std::string> { "2" }));
    // The new and hot modules come right after LD1 and LD2, ahead of those modules' ads; from LD3
    // on, each limited module is followed directly by its ad.
    EXPECT_EQ(modules(), (std::vector<std::string> { "LD1", "new", "ad1", "LD2", "hot", "ad2", "LD3", "ad3", "LD4", "ad4", "LD5", "ad5", "LD6",
                             "ad6", "title" }));
    int adThreeCount = 0;
    // Counting among the subviews rather than in the slots also finds a replaced ad that was left
    // in the head view.
    for (auto& view : page->headView->subviews()) {
        if (auto ad = std::dynamic_pointer_cast<CommendGameInsertADView>(view); ad && ad->gameModel->position.utf8() == "3")
            ++adThreeCount;
    }
    EXPECT_EQ(adThreeCount, 1) << "the later entry of position 3 replaces the earlier";
    // Position "3" belongs to index 2, and the view has to share the very model object the page
    // keeps for that slot.
    EXPECT_EQ(page->m_insertADView[2]->gameModel.get(), page->m_insertScreenGameModel[2].get());

    // A second first page keeps the module views and makes the ads anew.
    auto firstFlash = page->m_flash_discount_view[0];
    // Holding the old ad keeps its address taken, so a new one cannot compare equal by chance.
    auto firstAd = page->m_insertADView[0];
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(page->m_flash_discount_view[0], firstFlash);
    EXPECT_NE(page->m_insertADView[0], firstAd);
    EXPECT_FALSE(firstAd->superview());
    // Six limited modules, six ads, the new and hot modules and the title make 15.
    EXPECT_EQ(modules().size(), 15u);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(DiscountPage, TheHotListFillsTheModuleThenTheRowsAndLaterPagesAppendUntilTheListEnds)
{
    open();
    // 14 hot entries: 1 to 10 in the module, 11 to 14 in the list.
    EXPECT_EQ(page->hotAry.size(), 10u);
    EXPECT_EQ(rowIds(), (std::vector<std::string> { "203", "204", "205", "206" }));
    EXPECT_EQ(page->gameNewAry.size(), 4u);
    EXPECT_EQ(page->bannerAry.size(), 2u);
    // The cast gives null for a row of another class, and the assertion then stops the test before
    // the cell is used.
    auto cell = std::dynamic_pointer_cast<ZKGameCell>(page->cellForRowAtIndexPath(*page->gameTable, { 0, 0 }));
    ASSERT_TRUE(cell) << "game rows are discount rows";
    EXPECT_EQ(cell->gameModel()->gameid.utf8(), "203");
    EXPECT_EQ(page->gameTable->rectForRowAtIndexPath({ 0, 0 }).height(), 105);

    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    // The second page adds six entries behind the first four. 203 stands there twice, because rows
    // are appended without dropping repeats.
    EXPECT_EQ(rowIds(), (std::vector<std::string> { "203", "204", "205", "206", "207", "208", "201", "202", "203", "tp2" }));
    EXPECT_EQ(fieldOf("game_index_page", "page"), (std::vector<std::string> { "1", "2" }));
    EXPECT_EQ(fieldOf("game_index_page", "order"), (std::vector<std::string> { "hot", "hot" }));

    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    // This pull reaches the end of the list: the genre view takes the place of the table's footer
    // and no further page can be pulled.
    EXPECT_EQ(page->gameTable->tableFooterView(), page->genreView);
    EXPECT_TRUE(page->gameTable->refreshFooter()->isHidden());

    // Pull-down: the first page again, the same rows, the list open again.
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(rowIds(), (std::vector<std::string> { "203", "204", "205", "206" }));
    EXPECT_FALSE(page->gameTable->refreshFooter()->isHidden());
    EXPECT_FALSE(page->gameTable->tableFooterView());
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(DiscountPage, TheTrialStripIs182HighForOneTrialAnd202ForMore)
{
    open();
    EXPECT_FALSE(page->tryView->isHidden());
    EXPECT_DOUBLE_EQ(page->tryView->frame().height(), 182);
    // Added after the first load, which showed a single trial, so only the refresh can bring the
    // second one in.
    sql("INSERT INTO trials (tid, sort, gameid, title, pic) VALUES (699, 30, 205, 't', '{web}/img/banner/205.png')");
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_DOUBLE_EQ(page->tryView->frame().height(), 202);
    // A ticker that ends at 250.6, for example, puts the strip at 250.
    EXPECT_DOUBLE_EQ(page->tryView->frame().y(), std::floor(page->m_actView->frame().maxY())) << "under the ticker, cut to whole points";
}

TEST_F(DiscountPage, TheTableFitsBetweenTheMenuAndTheTabBar)
{
    struct Case {
        double height;
        double statusBar;
        double table;
    };
    // With 20 for the status bar, 44 for the bar under it and 44 above the table, a height of 667
    // leaves 559; the table takes 510 and the tab bar the other 49. At 812 with a status bar of
    // 44, 680 are left, 597 for the table and 83 below it.
    for (const Case& test : { Case { 667, 20, 510 }, Case { 812, 44, 597 } }) {
        SCOPED_TRACE(test.height);
        auto& profile = Fnd::Environment::current().get<Fnd::DeviceProfile>();
        // Set before open(), so that each page is laid out for its own screen.
        profile.setScreen(375, test.height, 2);
        profile.setStatusBarHeight(test.statusBar);
        open();
        EXPECT_DOUBLE_EQ(page->gameTable->frame().y(), 44);
        EXPECT_DOUBLE_EQ(page->gameTable->frame().height(), test.table);
        EXPECT_NEAR(page->banner->frame().height(), 375 / 2.3, 1e-9);
        EXPECT_DOUBLE_EQ(page->gameNewView->frame().height(), 42);
        // The offset shrinks as the status bar grows: 210 - 64 gives 146 on the first screen, 210
        // - 88 gives 122 on the second.
        EXPECT_DOUBLE_EQ(page->m_bg02->frame().y(), 210 - (test.statusBar + 44));
    }
}

TEST_F(DiscountPage, MissingListsHideTheirPartsAndAModulesMoreDoesNothing)
{
    peer.server.withDatabase([](Sandbox::Database& database) {
        database.query("DELETE FROM channel_index_flash WHERE game_type = 2");
        database.query("DELETE FROM channel_index_top WHERE game_type = 2");
        database.query("DELETE FROM trials");
        database.query("DELETE FROM channel_index_entries WHERE game_type = 2 AND list = 'newest_list'");
    });
    open();
    EXPECT_EQ(modules(), (std::vector<std::string> { "hot", "title" }));
    EXPECT_TRUE(page->tryView->isHidden());
    // Being hidden is not enough; the strip has to give up its height too.
    EXPECT_DOUBLE_EQ(page->tryView->frame().height(), 0);
    EXPECT_FALSE(page->m_newGameView) << "no new games: the module is never made";

    // The hot module refilled with a genre record shows its more control, which asks the page.
    auto genre = std::make_shared<GameManage1234Model>();
    // Refilled from the page's own hot games, so the title and the genre id are what the record
    // adds.
    genre->setList(std::make_shared<GameManage1234Model::GameList>(page->hotAry));
    genre->title = Fnd::Str("人气热门");
    genre->param = Fnd::Json::object({ { "genre_id", "5" } });
    page->m_hotGameView->updateDate(genre);
    ASSERT_FALSE(page->m_hotGameView->moreButton()->isHidden());
    page->m_hotGameView->moreButton()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    settle();
    EXPECT_EQ(navigation->topViewController(), page) << "the discount page does not answer the more control";
    TestSupport::expectRealFlow(peer.server);
}

}
