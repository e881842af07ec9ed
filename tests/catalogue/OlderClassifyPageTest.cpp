/*
 * Checks the game list page with its type buttons, genre bar and filter panel, and then the bar
 * alone, against a sandbox server whose database also supplies the expected values. In the page
 * tests open() pushes a page and settles its first loads, a tap or pull follows, and
 * listRequests() and shownIds() tell what was asked and what is shown. Faults and database edits
 * must be in place before the step whose request they are to affect. The bar tests share one list
 * with the bar, so an edit by the bar can be read from both the list and its buttons.
 */
#include "catalogue/ClassifyBar.h"
#include "catalogue/GameClassifyVC.h"
#include "catalogue/GameClassifyView.h"
#include "kernel/models/GenreModel.h"
#include "catalogue/SearchVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using Fnd::Json;
using Genres = std::vector<std::shared_ptr<GenreModel>>;

// Builds the page and gives the tests two views of each step: the requests and rows as the page
// made them, and the same facts read straight from the sandbox's tables.
class OlderClassifyPage : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The delegate is shared state, so the type list is put in place before a test makes its page.
    // updateTypeIndex() comes second because it has to work on the new frameAry.
    OlderClassifyPage()
    {
        AppDelegate::shared().frameAry = Json::parse(R"(["1234","1","2","3","5"])");
        AppDelegate::shared().updateTypeIndex();
    }
    // The page pushed over a screen of the first tab, as the guide shortcuts would push it.
    void open(int input = 1, const Fnd::Str& classifyIndex = Fnd::Str())
    {
        show(BaseVC::make());
        page = GameClassifyVC::make();
        // Both values are set before the push, so they are there when the page starts loading. An
        // input of 0 leaves room for a tab bar and 1 runs the list to the bottom of the screen;
        // the index names a genre to select, such as "22".
        page->setInput(input);
        page->setClassifyIndex(classifyIndex);
        navigation->pushViewController(page, false);
        settle();
    }
    // The fields of each "gamelist" request, in order.
    std::vector<std::map<std::string, std::string>> listRequests() const
    {
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& request : peer.server.requests()) {
            // The test for decoded comes first, because a request that could not be decoded has no
            // action to read.
            if (!request.decoded || request.decoded->action != "gamelist")
                continue;
            std::map<std::string, std::string> fields;
            // The same six keys are read for each request, so a map compares as a whole with one
            // from asked() and an unexpected value in any of them shows up.
            for (const char* key : { "kw", "order", "genre_id", "game_type", "page", "has_hd" })
                fields[key] = request.decoded->value(key);
            found.push_back(fields);
        }
        return found;
    }
    // Arguments go in the order keyword, sort order, genre, type, page, has_hd. For instance
    // asked("", "hot", "", "2", "1", "") is the first page of type 2 in hot order.
    static std::map<std::string, std::string> asked(
        const char* kw, const char* order, const char* genre, const char* type, const char* pageNumber, const char* hasHd)
    {
        return { { "kw", kw }, { "order", order }, { "genre_id", genre }, { "game_type", type }, { "page", pageNumber },
            { "has_hd", hasHd } };
    }
    // Read from the table on each call, so a genre renamed by a test is seen. The bar is expected
    // to keep this order, with genre_id deciding between equal sort values.
    std::vector<std::string> serverGenres()
    {
        std::vector<std::string> names;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT genre_name FROM genres ORDER BY sort, genre_id"))
                names.push_back(Sandbox::Database::text(row, "genre_name"));
        });
        return names;
    }
    // Both strings go into the SQL text as they are, so pass only literals. End the order with
    // gameid: equal play counts would otherwise leave the row order open and the comparison
    // unstable. The limit of 10 is one page, 20 is two.
    std::vector<std::string> gameIds(const std::string& where, const std::string& order, int limit = 10)
    {
        std::vector<std::string> ids;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query("SELECT CAST(gameid AS TEXT) AS gameid FROM games WHERE " + where + " ORDER BY " + order
                     + " LIMIT " + std::to_string(limit)))
                ids.push_back(Sandbox::Database::text(row, "gameid"));
        });
        return ids;
    }
    std::vector<std::string> shownIds() const
    {
        std::vector<std::string> ids;
        for (const auto& game : page->gameAry)
            ids.push_back(game->gameid.utf8());
        return ids;
    }
    // The titles of the bar's buttons, in bar order.
    std::vector<std::string> barTitles() const
    {
        std::vector<std::string> titles;
        // The page has no bar until its genres arrive; the result is then an empty list.
        if (page->listBar) {
            for (const auto& button : page->listBar->btnLists)
                titles.push_back(button->currentTitle().utf8());
        }
        return titles;
    }
    // Takes the fixed entries by value and appends the server's genres, which is the order the bar
    // shows them in.
    std::vector<std::string> withServerGenres(std::vector<std::string> fixed)
    {
        for (const auto& name : serverGenres())
            fixed.push_back(name);
        return fixed;
    }
    // Taps the bar's button of that title, scrolled into view.
    void tapBarEntry(const std::string& title)
    {
        ASSERT_TRUE(page->listBar);
        // The first button with the title wins, so a genre that shares its name with an earlier
        // entry can't be reached this way.
        for (const auto& button : page->listBar->btnLists) {
            if (button->currentTitle().utf8() == title) {
                // A button outside the visible part of the bar can't be hit by a tap. The scroll
                // is not animated, so the button is in place for the next line.
                page->listBar->scrollRectToVisible(button->frame(), false);
                tap(button);
                return;
            }
        }
        // Adds a failure without ending the test, so a missing entry is reported by name and the
        // checks after it still run.
        ADD_FAILURE() << "no entry " << title;
    }
    void tap(const std::shared_ptr<UI::View>& view)
    {
        ASSERT_TRUE(driver->tap(view));
        // One second lets slides and fades finish before settle() deals with the requests that the
        // tap set off.
        driver->advance(1);
        settle();
    }

    std::shared_ptr<GameClassifyVC> page;
};

TEST_F(OlderClassifyPage, LoadsHotBTGamesThenTheGenresIntoTheBarAndLaysOutItsViews)
{
    open(0);
    const auto& screen = UI::Screen::main();
    const double W = screen.width(), H = screen.height(), S = screen.statusBarHeight();
    // With input 0 the tab bar's height is taken off the list and also lifts the back-to-top
    // button. The second open() below shows the list without it.
    const double T = HomeCardParts::tabBarHeight();
    EXPECT_EQ(listRequests(), (std::vector { asked("", "hot", "", "1", "1", "") }));
    // Kept in a local so that begin, end and the iterator read afterwards all belong to one list.
    const auto received = peer.server.requests();
    auto genreRequest = std::find_if(
        received.begin(), received.end(), [](const auto& request) { return request.decoded && request.decoded->action == "game_genre"; });
    ASSERT_NE(genreRequest, received.end());
    EXPECT_EQ(genreRequest->decoded->value("type"), "0");
    EXPECT_EQ(barTitles(), withServerGenres({ "热门", "新游", "满V", "GM" }));
    EXPECT_EQ(shownIds(), gameIds("game_type = 1", "play_count DESC, gameid"));

    auto title = std::dynamic_pointer_cast<UI::Label>(page->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text().utf8(), "游戏大厅");
    EXPECT_EQ(page->btnView->frame(), (Gfx::Rect { 0, S + 44, W, 90 }));
    EXPECT_EQ(page->btBtn->frame(), (Gfx::Rect { 15, 10, 70, 25 }));
    EXPECT_EQ(page->zkBtn->frame(), (Gfx::Rect { 95, 10, 70, 25 }));
    EXPECT_EQ(page->h5Btn->frame(), (Gfx::Rect { 175, 10, 70, 25 }));
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->zkBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
    // The line starts at y 42. A type button or a panel pick puts it at 43, as the later tests
    // expect.
    EXPECT_EQ(page->OrangeLine->frame(), (Gfx::Rect { 15, 42, 70, 3 }));
    EXPECT_EQ(page->classifyBtn->frame(), (Gfx::Rect { W - 75, 10, 60, 25 }));
    EXPECT_EQ(page->classifyBtn->currentTitle().utf8(), "筛选");
    EXPECT_EQ(page->subBtnView->frame(), (Gfx::Rect { 0, 45, W, 45 }));
    EXPECT_EQ(page->listBar->frame(), (Gfx::Rect { 0, 0, W, 40 }));
    // 134 is the 44 above btnView plus its own height of 90, so the list starts where the buttons
    // end.
    EXPECT_EQ(page->gameTable->frame(), (Gfx::Rect { 0, S + 134, W, H - S - 134 - T }));
    EXPECT_EQ(page->upBtn->frame(), (Gfx::Rect { W - 50, page->view()->frame().height() - 50 - T, 40, 40 }));
    EXPECT_TRUE(page->upBtn->isHidden());
    EXPECT_TRUE(page->mask->isHidden());
    // The mask sits in the navigation controller's view, as the panel does, so it covers the
    // navigation bar as well as the page.
    EXPECT_EQ(page->mask->superview(), navigation->view());
    // The bar: buttons from x 20, 32 apart; the outline 46 wide at x 10 until the first selection.
    const auto& buttons = page->listBar->btnLists;
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_DOUBLE_EQ(buttons[0]->frame().x(), 20);
    EXPECT_DOUBLE_EQ(buttons[1]->frame().x(), buttons[0]->frame().maxX() + 32);
    EXPECT_EQ(page->listBar->btnBackView->frame(), (Gfx::Rect { 10, 10, 46, 20 }));
    EXPECT_EQ(buttons[0]->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(buttons[1]->currentTitleColor(), Gfx::Color::rgb(0x6F6F6F));
    // The content ends 32 past the last button, the same space as between two buttons.
    EXPECT_DOUBLE_EQ(page->listBar->contentSize().width, buttons.back()->frame().maxX() + 32);

    // Pushed without a tab bar, the list reaches the screen's bottom.
    open(1);
    EXPECT_EQ(page->gameTable->frame(), (Gfx::Rect { 0, S + 134, W, H - S - 134 }));

    // A row opens its game's detail page; the search entry the game search.
    auto cell = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(2, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "gameCell");
    tap(cell);
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    // Row 2 is used so that a page which passed on the first game regardless of the row would
    // fail.
    EXPECT_EQ(detail->gameid.utf8(), shownIds().at(2));
    // The page has to be on top again before to_search() is tried, so that the controller found on
    // top afterwards is the one it pushed.
    navigation->popViewController(false);
    settle();
    page->to_search();
    settle();
    auto search = std::dynamic_pointer_cast<SearchVC>(navigation->topViewController());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->searchType().utf8(), "game");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OlderClassifyPage, APanelPickClosesThePanelAndAppliesItsListTypeAndRowWithOneLoad)
{
    open();
    const double W = UI::Screen::main().width(), H = UI::Screen::main().height();
    tap(page->classifyBtn);
    // A reference of its own keeps the panel alive after the page lets go of it, so the test can
    // still ask whether it has a superview.
    auto panel = page->classifyView;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->superview(), navigation->view());
    // The panel starts a sixth of the way across and reaches the right edge: with a width of 375
    // it begins at 62.5 and is 312.5 wide.
    EXPECT_EQ(panel->frame(), (Gfx::Rect { W / 6, 0, W * 5 / 6, H }));
    EXPECT_FALSE(page->mask->isHidden());
    EXPECT_EQ(panel->gameType, 1);
    // The panel opens with -5 while the page lists hot games, and the pick of 有活动 below gives the
    // page -1. A server genre uses its own id instead, such as 22 in a later test.
    EXPECT_EQ(panel->selectedIndex, -5);

    const std::size_t before = listRequests().size();
    tap(panel->zkBtn);
    EXPECT_EQ(listRequests().size(), before) << "a zone tap only changes the panel";
    tap(panel->actBtn);
    EXPECT_FALSE(page->classifyView);
    EXPECT_FALSE(panel->superview()) << "the panel is removed once it slid out";
    EXPECT_TRUE(page->mask->isHidden());
    EXPECT_EQ(barTitles(), withServerGenres({ "热门", "新游", "折扣", "有活动" }));
    EXPECT_EQ(page->listBar->btnSelect->currentTitle().utf8(), "有活动");
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), before + 1) << "exactly one page-1 load";
    // The pick carries the zone chosen in the panel and its own condition in one request: type 2
    // and has_hd 1, with keyword, order and genre left empty.
    EXPECT_EQ(requests.back(), asked("", "", "", "2", "1", "1"));
    // Without the hot order the server lists by sort, so the expected rows are read that way too.
    EXPECT_EQ(shownIds(), gameIds("game_type = 2 AND has_hd = 1", "sort, gameid"));
    EXPECT_FALSE(shownIds().empty());
    EXPECT_EQ(page->gameType, 2);
    EXPECT_EQ(page->selectedIndex, -1);
    EXPECT_EQ(page->zkBtn->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->btBtn->currentTitleColor(), Gfx::Color::rgb(0x333333));
    // After a panel pick the line is 2 high, while a type button makes it 3.
    EXPECT_EQ(page->OrangeLine->frame(), (Gfx::Rect { 95, 43, 70, 2 }));
    auto cell = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    // The cell class follows the type: type 1 rows use gameCell, type 2 rows this one.
    EXPECT_EQ(cell->reuseIdentifier(), "CPSGameCell");

    // A report whose row is past its list does nothing.
    tap(page->classifyBtn);
    ASSERT_TRUE(page->classifyView);
    // Rows run from 0 to size - 1, so size is the first one past the end. The report also names
    // type 3, and the page must refuse it as a whole: the type stays 2, the panel stays open and
    // no request goes out.
    page->gameClassifyView_chooseType(page->classifyView->backAry, 3, static_cast<std::int32_t>(page->genreAry->size()));
    settle();
    EXPECT_TRUE(page->classifyView);
    EXPECT_EQ(page->gameType, 2);
    EXPECT_EQ(listRequests().size(), before + 1);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OlderClassifyPage, TypeButtonsSwapTheFixedEntriesMoveTheIndicatorAndLoadHotOnce)
{
    open();
    // One row of the table: the button to tap, the type its request must carry, the fixed entries
    // in front of the genres and the x of the line under the button.
    struct Step {
        std::shared_ptr<UI::Button> GameClassifyVC::*button;
        const char* type;
        std::vector<std::string> fixed;
        double x;
    };
    const Step steps[] = {
        { &GameClassifyVC::zkBtn, "2", { "热门", "新游", "折扣", "有活动" }, 95 },
        { &GameClassifyVC::h5Btn, "3", { "热门", "新游", "折扣", "有活动" }, 175 },
        { &GameClassifyVC::btBtn, "1", { "热门", "新游", "满V", "GM" }, 15 },
        // The current type's own button loads again.
        { &GameClassifyVC::btBtn, "1", { "热门", "新游", "满V", "GM" }, 15 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type);
        // Another condition first, so the type button's reset shows.
        tapBarEntry("新游");
        // Counted after the bar tap, because that tap sends a load of its own.
        const std::size_t before = listRequests().size();
        // The page is dereferenced first because shared_ptr has no ->* operator.
        tap((*page).*step.button);
        ASSERT_EQ(listRequests().size(), before + 1);
        EXPECT_EQ(listRequests().back(), asked("", "hot", "", step.type, "1", ""));
        EXPECT_EQ(barTitles(), withServerGenres(step.fixed));
        EXPECT_EQ(page->listBar->btnSelect, page->listBar->btnLists.front());
        EXPECT_EQ(page->OrangeLine->frame(), (Gfx::Rect { step.x, 43, 70, 3 }));
        EXPECT_EQ(((*page).*step.button)->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    }

    // The bar's entries ask for their conditions.
    const std::pair<const char*, std::map<std::string, std::string>> entries[] = {
        { "满V", asked("满V", "", "", "1", "1", "") },
        { "GM", asked("GM", "", "", "1", "1", "") },
        { "仙侠", asked("", "", "21", "1", "1", "") },
        { "热门", asked("", "hot", "", "1", "1", "") },
    };
    // The steps ended on type 1, so these requests all carry it. A fixed entry asks by keyword or
    // order, while a server genre asks by its id, as 仙侠 does with 21.
    for (const auto& [name, fields] : entries) {
        SCOPED_TRACE(name);
        tapBarEntry(name);
        EXPECT_EQ(listRequests().back(), fields);
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OlderClassifyPage, WithoutGenresATypeButtonOnlyRestylesAndTheNextPullLoadsItHot)
{
    // The count of -1 keeps the error in force until clearFaults(), so the genres fail however
    // often they are asked for. It is set before open(), which sends the first genre request.
    TestSupport::putReply(peer.server, "game_genre", TestSupport::ReplyKind::ServerError, -1);
    open();
    EXPECT_FALSE(page->listBar);
    const std::size_t before = listRequests().size();
    tap(page->h5Btn);
    EXPECT_EQ(listRequests().size(), before) << "no load before the genres";
    EXPECT_EQ(page->OrangeLine->frame(), (Gfx::Rect { 175, 43, 70, 3 }));
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    // The type chosen without a load is remembered, so the pull asks for type 3.
    EXPECT_EQ(listRequests().back(), asked("", "hot", "", "3", "1", ""));
    // The panel gets the empty list; its picks report nothing, so it stays open.
    tap(page->classifyBtn);
    ASSERT_TRUE(page->classifyView);
    EXPECT_TRUE(page->classifyView->genreAry.empty());
    tap(page->classifyView->hotBtn);
    EXPECT_TRUE(page->classifyView);
    // The pull is the only request since the count was taken; neither the type button nor the
    // panel's pick added one.
    EXPECT_EQ(listRequests().size(), before + 1);
    peer.server.clearFaults();
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OlderClassifyPage, AFailedPageIsAskedForAgainOneAtATimeAndAFirstPageDropsOlderReplies)
{
    open();
    // Pulls the footer as a user would and waits for the outcome, whether the page arrives or
    // fails.
    auto loadMore = [&] {
        page->gameTable->refreshFooter()->beginRefreshing();
        settle();
    };
    // Both lists are read now, because the games are moved to another type further down and these
    // queries would then find nothing.
    const auto pageOne = gameIds("game_type = 1", "play_count DESC, gameid", 10);
    const auto pagesOneAndTwo = gameIds("game_type = 1", "play_count DESC, gameid", 20);
    ASSERT_EQ(pagesOneAndTwo.size(), 20u);
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::ServerError, -1);
    loadMore();
    EXPECT_EQ(listRequests().back().at("page"), "2");
    // The counter moves only when a page arrives. Had it moved on the failure, the next pull would
    // ask for page 3 and leave out ten games.
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(shownIds(), pageOne) << "the rows stay";
    peer.server.clearFaults();
    loadMore();
    EXPECT_EQ(listRequests().back().at("page"), "2") << "the failed page is asked for again";
    EXPECT_EQ(shownIds(), pagesOneAndTwo);
    EXPECT_EQ(page->page, 2);

    // One page request at a time; a first page drops the held later page.
    peer.server.clearRequests();
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::Held);
    // Two pages are loaded, so this asks for page 3 and its reply is held. The same call below
    // sends nothing while that request is out, but the pull goes through, which leaves 3 and 1 as
    // the pages asked for.
    page->getGameList();
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    page->getGameList();
    page->gameTable->refreshHeader()->beginRefreshing();
    auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    // The counter stands at 2 and falls to 1 when the pulled first page is taken in. The loop is
    // turned by hand because the held reply is still out, and the deadline keeps a page that never
    // arrives from hanging the test.
    while (page->page != 1 && std::chrono::steady_clock::now() < deadline)
        Fnd::RunLoop::main().runOnce();
    ASSERT_EQ(page->page, 1);
    // Page 3 now arrives after the newer first page, and its rows must not be added to the list.
    peer.server.releaseHeld();
    settle();
    std::vector<std::string> pages;
    for (const auto& fields : listRequests())
        pages.push_back(fields.at("page"));
    EXPECT_EQ(pages, (std::vector<std::string> { "3", "1" }));
    EXPECT_EQ(shownIds(), pageOne) << "the first page's rows only";

    // Past the last page the load-more control hides; a failed first page with no rows shows the
    // placeholder, whose tap loads again.
    sql("UPDATE games SET game_type = 9 WHERE game_type = 1");
    // With no type 1 games left the server answers with an empty first page, which counts as
    // success: the rows go, the footer hides and no placeholder appears.
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_TRUE(page->gameAry.empty());
    EXPECT_TRUE(page->gameTable->refreshFooter()->isHidden());
    EXPECT_FALSE(page->view()->viewWithTag(2000)) << "an empty list is no failure";
    TestSupport::putReply(peer.server, "gamelist", TestSupport::ReplyKind::ServerError);
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    auto placeholder = page->view()->viewWithTag(2000);
    ASSERT_TRUE(placeholder);
    const double W = UI::Screen::main().width();
    // The picture keeps a ratio of 260 to 720 across the full width, so a width of 360 makes it
    // 130 high.
    EXPECT_EQ(placeholder->frame(), (Gfx::Rect { 0, 150, W, W * 260 / 720 }));
    EXPECT_TRUE(page->gameTable->isHidden());
    // The games are put back before the tap, because the tap sends the request that has to find
    // them.
    sql("UPDATE games SET game_type = 1 WHERE game_type = 9");
    tap(placeholder);
    EXPECT_FALSE(page->view()->viewWithTag(2000));
    EXPECT_FALSE(page->gameTable->isHidden());
    EXPECT_EQ(shownIds(), pageOne);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OlderClassifyPage, AServerGenreNamedLikeAFixedEntryHighlightsTheFirstButAsksForItsOwnId)
{
    // Renamed before open(), which fetches the genres. The bar then holds two entries called 热门:
    // the fixed one in front and genre 22.
    sql("UPDATE genres SET genre_name = '热门' WHERE genre_id = 22");
    open(1, Fnd::Str("22"));
    ASSERT_TRUE(page->listBar);
    // The bar looks an entry up by name, so the first 热门 is highlighted. The request takes the id
    // from the chosen genre itself and still asks for 22.
    EXPECT_EQ(page->listBar->btnSelect, page->listBar->btnLists.front());
    // The sandbox may record a request just after its reply reached the client.
    TestSupport::turnUntil([&] { return listRequests().size() >= 2; });
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), 2u) << "the load of the page, then one for the remembered genre";
    EXPECT_EQ(requests.back(), asked("", "", "22", "1", "1", ""));
    EXPECT_EQ(page->selectedIndex, 22);

    // Selecting a row past the list does nothing.
    page->refreshTable(*page->genreAry, static_cast<std::int32_t>(page->genreAry->size()));
    // Row 0 is past the end too when the list is empty.
    page->refreshTable({}, 0);
    settle();
    EXPECT_EQ(listRequests().size(), 2u);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(OlderClassifyPage, TheBackToTopButtonFollowsTheOffset)
{
    open();
    page->gameTable->setContentOffset({ 0, 400 });
    // Lets the button finish fading in, so its alpha can be compared with exactly 1.
    driver->advance(1);
    EXPECT_FALSE(page->upBtn->isHidden());
    EXPECT_DOUBLE_EQ(page->upBtn->alpha(), 1);
    tap(page->upBtn);
    // The button both scrolls the list to the top and, with the offset back at 0, hides itself
    // again.
    EXPECT_DOUBLE_EQ(page->gameTable->contentOffset().y, 0);
    EXPECT_TRUE(page->upBtn->isHidden());
    EXPECT_DOUBLE_EQ(page->upBtn->alpha(), 0);
    TestSupport::expectRealFlow(peer.server);
}

// The bar alone, with its owner's list.
class ClassifyBarTest : public ChannelPagesTests::ChannelPagesFixture {
protected:
    std::shared_ptr<ClassifyBar> make(std::vector<std::string> names)
    {
        show(BaseVC::make());
        // The test and the bar hold the same list, so the edits the bar makes can be read through
        // order().
        list = std::make_shared<Genres>();
        // Each id is the entry's starting position, so order() shows where each one went: 0, 3, 1,
        // 2 means that the last of four moved to the second place.
        for (std::size_t i = 0; i < names.size(); ++i)
            list->push_back(GenreModel::make(Fnd::Str(std::to_string(i)), Fnd::Str(names[i])));
        bar = ClassifyBar::make(Gfx::Rect { 0, 100, UI::Screen::main().width(), 40 });
        bar->setVisibleItemList(list);
        // Records a click as id@position, which tells two entries of the same name apart.
        bar->setListBarItemClickBlock([this](const std::shared_ptr<GenreModel>& entry, std::int32_t position) {
            clicks.push_back(entry->genre_id.utf8() + "@" + std::to_string(position));
        });
        navigation->topViewController()->view()->addSubview(bar);
        settle();
        return bar;
    }
    // Read together with buttonOrder(): an edit is complete only when the list and the buttons
    // have changed in the same way.
    std::vector<std::string> order() const
    {
        std::vector<std::string> ids;
        for (const auto& entry : *list)
            ids.push_back(entry->genre_id.utf8());
        return ids;
    }
    std::vector<std::string> buttonOrder() const
    {
        std::vector<std::string> titles;
        for (const auto& button : bar->btnLists)
            titles.push_back(button->currentTitle().utf8());
        return titles;
    }
    // The kinds used here are 0 to select, 1 to move to the index, 2 to move to the end, 3 to
    // remove and 4 to insert at position 2. The entry is looked up in the list as it stands now,
    // after earlier edits, and must exist, since [] does no check. Tests with an empty list or a
    // new entry call operationFromBlock directly.
    void operate(int kind, std::size_t entry, int index)
    {
        bar->operationFromBlock(kind, (*list)[entry], index);
        driver->advance(1);
        settle();
    }

    std::shared_ptr<Genres> list;
    std::shared_ptr<ClassifyBar> bar;
    std::vector<std::string> clicks;
};

TEST_F(ClassifyBarTest, SelectionFindsEntriesByNameMovesTheOutlineAndScrolls)
{
    // Two entries share the name 热门, at 0 and 2, to test the lookup by name. Twelve names make the
    // bar longer than the screen, so it has somewhere to scroll.
    make({ "热门", "新游", "热门", "仙侠", "角色扮演", "动作冒险", "策略卡牌", "三国", "科幻", "武侠", "魔幻", "休闲" });
    EXPECT_EQ(bar->btnBackView->frame(), (Gfx::Rect { 10, 10, 46, 20 }));
    // Each button is as wide as its name on one line, 32 apart.
    double x = 20;
    for (const auto& button : bar->btnLists) {
        SCOPED_TRACE(button->currentTitle().utf8());
        const double width = button->titleLabel()->sizeThatFits({ 0, 0 }).width;
        EXPECT_GT(width, 20);
        EXPECT_EQ(button->frame(), (Gfx::Rect { x, 0, width, 40 }));
        x += width + 32;
    }
    int arrows = 0;
    bar->setArrowChange([&] { ++arrows; });

    // The second "热门" is found as the first, already selected: no click, the outline still moves.
    operate(0, 2, 2);
    EXPECT_TRUE(clicks.empty());
    // The arrow callback runs even though the entry was already selected and no click was
    // reported.
    EXPECT_EQ(arrows, 1);
    const Gfx::Rect first = bar->btnLists[0]->frame();
    EXPECT_EQ(bar->btnBackView->frame(), (Gfx::Rect { first.x() - 10, 10, first.width() + 20, 20 }));

    ASSERT_TRUE(driver->tap(bar->btnLists[3]));
    driver->advance(1);
    settle();
    EXPECT_EQ(clicks, std::vector<std::string> { "3@3" });
    EXPECT_EQ(bar->btnSelect, bar->btnLists[3]);
    EXPECT_EQ(bar->btnLists[3]->currentTitleColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(bar->btnLists[0]->currentTitleColor(), Gfx::Color::rgb(0x6F6F6F));
    // Entry 3 is selected by now, so the same call does change the selection. It reports 0@0
    // because the lookup by name stops at the first 热门.
    operate(0, 2, 2);
    EXPECT_EQ(clicks, (std::vector<std::string> { "3@3", "0@0" })) << "the first of the name";

    // The scroll rule: x - 150 in the middle, C - 320 near the end, 0 at the start.
    const double W = UI::Screen::main().width();
    const double C = bar->contentSize().width;
    for (std::size_t i = 0; i < bar->btnLists.size(); ++i) {
        const double x = bar->btnLists[i]->frame().x();
        // With a width of 375 and a content width of 900, a button at x 100 leaves the bar at 0,
        // one at 300 scrolls it to 150, and one at 720, past 900 - 200, scrolls it to 580.
        double expected = 0;
        if (x >= W - 150 && x < C - 200)
            expected = x - 150;
        else if (x >= C - 200)
            expected = C - 320;
        bar->itemClickByScrollerWithIndex(static_cast<std::int32_t>(i));
        driver->advance(1);
        settle();
        EXPECT_DOUBLE_EQ(bar->contentOffset().x, expected) << i;
    }
}

TEST_F(ClassifyBarTest, EditsMoveRemoveAndInsertEntriesWithTheirButtonsAndIgnorePlacesPastTheEnd)
{
    make({ "热门", "新游", "仙侠", "三国" });
    operate(1, 3, 1);
    EXPECT_EQ(order(), (std::vector<std::string> { "0", "3", "1", "2" }));
    EXPECT_EQ(buttonOrder(), (std::vector<std::string> { "热门", "三国", "新游", "仙侠" }));
    // The buttons are laid out again after a move, so widths that differ leave no gap or overlap.
    EXPECT_DOUBLE_EQ(bar->btnLists[1]->frame().x(), bar->btnLists[0]->frame().maxX() + 32);
    EXPECT_TRUE(clicks.empty()) << "moving runs no click";

    // After the first move entry 1 of the list is the one with id 3. It goes back to the end,
    // which restores the starting order for the checks below.
    operate(2, 1, 0);
    EXPECT_EQ(order(), (std::vector<std::string> { "0", "1", "2", "3" }));
    EXPECT_EQ(buttonOrder(), (std::vector<std::string> { "热门", "新游", "仙侠", "三国" }));

    // Places past the end change nothing.
    operate(1, 2, 4);
    // Four entries leave 0 to 3 as places, so the 4 above is the first one refused, and -1 below
    // is refused as well.
    operate(1, 2, 17);
    operate(1, 2, -1);
    EXPECT_EQ(order(), (std::vector<std::string> { "0", "1", "2", "3" }));

    // Removing the selected entry selects the first one first.
    bar->itemClickByScrollerWithIndex(2);
    // Drops the click of the selection just made, so that only the one caused by the removal is
    // left to compare.
    clicks.clear();
    operate(3, 2, 0);
    EXPECT_EQ(order(), (std::vector<std::string> { "0", "1", "3" }));
    EXPECT_EQ(buttonOrder(), (std::vector<std::string> { "热门", "新游", "三国" }));
    // Removing the selected entry passes the selection to the first one and reports it as a normal
    // click, so the owner hears of the change.
    EXPECT_EQ(clicks, std::vector<std::string> { "0@0" });
    EXPECT_DOUBLE_EQ(bar->contentSize().width, bar->btnLists.back()->frame().maxX() + 32);

    auto added = GenreModel::make(Fnd::Str("9"), Fnd::Str("科幻"));
    // The new entry lands at position 2, between 1 and 3, although the index passed is 0: this
    // kind doesn't use it.
    bar->operationFromBlock(4, added, 0);
    settle();
    EXPECT_EQ(order(), (std::vector<std::string> { "0", "1", "9", "3" }));
    EXPECT_EQ(buttonOrder(), (std::vector<std::string> { "热门", "新游", "科幻", "三国" }));

    // A list too short for position 2 takes no insertion; an empty one no move.
    make({ "热门" });
    // With one entry the list ends before position 2, so the insertion is refused rather than put
    // at the end. The move after it names an entry that the list doesn't hold and changes nothing
    // either.
    bar->operationFromBlock(4, added, 0);
    bar->operationFromBlock(2, added, 0);
    settle();
    EXPECT_EQ(order(), std::vector<std::string> { "0" });
    make({});
    // On an empty list there is no entry to move, select or remove, and no first one to fall back
    // on. Each of the three calls must return with the list still empty.
    bar->operationFromBlock(2, added, 0);
    bar->operationFromBlock(0, added, 0);
    bar->operationFromBlock(3, added, 0);
    settle();
    EXPECT_TRUE(order().empty());
}

}
