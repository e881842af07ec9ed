/*
 * Drives the search screen against a sandbox server and checks both what it sends and what it then
 * shows. A test opens the screen, enters text, moves the clock past the typing delay and lets the
 * reply arrive, then compares the recorded searches with the rows, the history or the page that a
 * tap opened. Names to expect come mostly from the sandbox's own catalogue rather than from fixed
 * lists. A held reply changes the order of steps: until releaseHeld() is called, a test may only
 * move the driver's clock or poll, because settle() would wait for that reply.
 */
#include "catalogue/search/Search_Cell2.h"
#include "catalogue/search/Search_Cell3.h"
#include "catalogue/search/Search_Cell4.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "tests/catalogue/SearchFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using SearchTests::SearchFixture;

class SearchScreen : public SearchFixture {
protected:
    // Games whose names hold "ab" (and the first "abc"), `count` of them, made for this test.
    void addLatinGames(int count = 2)
    {
        // The first name differs from the rest: with the default count the rows are abc勇者0 (id
        // 900) and ab战记1 (id 901), so "ab" finds both and "abc" only the first. The test with two
        // overlapping searches needs these two results to differ.
        for (int i = 0; i < count; ++i)
            sql("INSERT INTO games (gameid, game_type, gamename, gameicon, sort) VALUES (?, 1, ?, '{web}/img/game/101.png', ?)",
                { std::int64_t { 900 + i }, std::string(i == 0 ? "abc勇者" : "ab战记") + std::to_string(i), std::int64_t { i } });
    }
    // Types the text and lets the typing delay pass, the sandbox holding the reply. No settle
    // follows while a reply is held: it would wait for it.
    bool holdSearch(const std::string& text)
    {
        // The hold has to be in place before the typing, because the request leaves as soon as the
        // delay has passed.
        TestSupport::putReply(peer.server, "search_all", TestSupport::ReplyKind::Held);
        if (!driver->typeText(screen->searchText, text))
            return false;
        // Moves the clock by the typing delay, which sends the request, then waits in real time
        // until the sandbox holds its reply. False means that the typing failed or no reply was
        // held in time, so callers assert the result before they go on.
        driver->advance(SearchVC::typingDelay);
        return peer.server.waitForHeld(1, TestSupport::realWaitDuration());
    }
    std::shared_ptr<UI::TableViewCell> row(std::int64_t index)
    {
        // Lays the table out first, so that rows loaded since the last layout have their cells.
        // Callers assert the result, often after casting it to the cell class that belongs to the
        // selected type.
        screen->searchView->searchTable->layoutIfNeeded();
        return screen->searchView->searchTable->cellForRowAtIndexPath(UI::IndexPath::forRow(index, 0));
    }
};

// A further keystroke restarts the delay. The letters fall at 0, 0.2 and 0.4 seconds, so separate
// delays for the first two would have run out at 0.5 and 0.7. Nothing has been sent by 0.89, and
// the last 0.01 completes the half second after the "c".
TEST_F(SearchScreen, ThreeQuickChangesSendOneSearchForTheWholeTextHalfASecondAfterTheLast)
{
    addLatinGames();
    open();
    EXPECT_TRUE(screen->searchText->isFirstResponder()) << "the field is focused at load";
    type("a");
    advance(0.2);
    type("b");
    advance(0.2);
    type("c");
    advance(0.49);
    EXPECT_TRUE(searches().empty());
    advance(0.01);
    // A recorded search starts with the word, the type and the page, so this is page 1 of the
    // games for "abc".
    EXPECT_EQ(searches(), (std::vector<std::string> { "abc|game|1|1" }));
    EXPECT_EQ(resultNames(), catalogueNames("abc"));
    EXPECT_TRUE(showsResults());
    // Long enough for any leftover delay to run out, so a second request from an earlier letter
    // would show in the count.
    advance(2);
    EXPECT_EQ(searches().size(), 1u);
    TestSupport::expectRealFlow(peer.server);
}

// Letters that an input method is still composing are marked text and must not be searched. Each
// pause of one second is twice the typing delay, so a delay started by the composition would have
// sent something.
TEST_F(SearchScreen, AnOpenCompositionSendsNothingUntilItIsCommitted)
{
    open();
    ASSERT_TRUE(driver->compose(screen->searchText, "xing"));
    advance(1);
    ASSERT_TRUE(driver->compose(screen->searchText, "xinghe"));
    advance(1);
    EXPECT_TRUE(searches().empty());
    EXPECT_TRUE(screen->searchText->hasMarkedText());
    // The commit replaces the marked letters: the field then holds 星河, not xinghe星河, and the
    // typing delay runs from here.
    type("星河");
    EXPECT_FALSE(screen->searchText->hasMarkedText());
    EXPECT_EQ(screen->searchText->text().utf8(), "星河");
    advance(SearchVC::typingDelay);
    EXPECT_EQ(searches(), (std::vector<std::string> { "星河|game|1|1" }));
    EXPECT_EQ(resultNames(), catalogueNames("星河"));
    // The comparison above would also pass with two empty lists, so this makes sure that rows were
    // really found.
    ASSERT_FALSE(resultNames().empty());
    TestSupport::expectRealFlow(peer.server);
}

// The word typed is 星河, but the history keeps the full name of the game whose row was tapped. The
// second half starts the app again and looks for that name in the history and in the chips, so a
// name kept only in memory would fail there.
TEST_F(SearchScreen, ARowOpensTheDetailPageAndItsNameLeadsTheHistoryAfterARestart)
{
    open();
    search("星河");
    auto cell = row(0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell));
    EXPECT_TRUE(driver->runUntilIdle());
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), screen->searchView->searchAry.at(0)->gameid.utf8());
    EXPECT_EQ(detail->showBtnType.utf8(), "game");
    ASSERT_FALSE(history().empty());
    EXPECT_EQ(history().front(), catalogueNames("星河").at(0));
    EXPECT_EQ(screen->recoView->hisAry.front(), history().front()) << "the chips are drawn again";
    TestSupport::expectRealFlow(peer.server);

    restartAndOpen();
    ASSERT_FALSE(history().empty());
    EXPECT_EQ(history().front(), catalogueNames("星河").at(0));
    ASSERT_FALSE(screen->recoView->hisAry.empty());
    EXPECT_EQ(screen->recoView->hisAry.front(), catalogueNames("星河").at(0));
    TestSupport::expectRealFlow(peer.server);
}

// The history holds at most eleven words, newest first. After 词0 to 词11 it runs from 词11 down to
// 词1. Searching 词5 again moves it to the front and leaves the others in order, so there are still
// eleven and 词1 is still last. If the old 词5 stayed while a new one was added, 词1 would be pushed
// out.
TEST_F(SearchScreen, TwelveWordsKeepTheElevenNewestAndARepeatedWordOnlyMovesUp)
{
    open();
    std::vector<std::string> words;
    for (int i = 0; i < 12; ++i) {
        words.push_back("词" + std::to_string(i));
        screen->searchText->setText(Fnd::Str(words.back()));
        screen->searchText->pressReturn();
        advance(1);
    }
    // Newest first and cut after eleven, which leaves out words[0].
    std::vector<std::string> expected(words.rbegin(), words.rbegin() + 11);
    EXPECT_EQ(history(), expected) << "the oldest word is gone";

    screen->searchText->setText(Fnd::Str(words[5]));
    screen->searchText->pressReturn();
    advance(1);
    auto kept = history();
    EXPECT_EQ(kept.size(), 11u);
    EXPECT_EQ(kept.front(), words[5]);
    EXPECT_EQ(kept.back(), words[1]) << "nothing was dropped for a word already kept";
    TestSupport::expectRealFlow(peer.server);
}

// Two requests are out at once and their replies come back in the opposite order. The rows must
// follow the text now in the field, not the reply that arrived last.
TEST_F(SearchScreen, AnEarlierReplyHeldPastTheLaterOneNeverReplacesItsRows)
{
    addLatinGames();
    open();
    ASSERT_TRUE(holdSearch("ab"));
    type("c");
    // Only the clock moves here, and runUntil then polls for the rows, because a settle would wait
    // for the held "ab" reply. The hold takes one reply, so the one for "abc" gets through.
    driver->advance(SearchVC::typingDelay);
    ASSERT_TRUE(runUntil([&] { return resultNames() == catalogueNames("abc"); }));
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(searches(), (std::vector<std::string> { "ab|game|1|1", "abc|game|1|1" }));
    EXPECT_EQ(resultNames(), catalogueNames("abc")) << "the reply for \"ab\" is dropped";
    // The array behind the table is checked as well as the shown names: the late "ab" reply
    // carries two games and must not reach it either.
    EXPECT_EQ(screen->searchAry.size(), catalogueNames("abc").size());
    TestSupport::expectRealFlow(peer.server);
}

// Emptying the field brings the recommendations back at once, while the request is still out. When
// its reply arrives it must change neither the view nor searchAry, and dropping it must not look
// like a failure to the user.
TEST_F(SearchScreen, EmptyingTheFieldCancelsNothingAndALateReplyLeavesTheRecommendations)
{
    addLatinGames();
    open();
    ASSERT_TRUE(holdSearch("ab"));
    // The clock does not move between the two deletions, so the "a" left after the first one is
    // not searched for. The count of one search further down depends on that.
    screen->searchText->deleteBackward();
    screen->searchText->deleteBackward();
    EXPECT_TRUE(showsRecommendations());
    EXPECT_TRUE(screen->clearBtn->isHidden());
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(searches().size(), 1u) << "the request was neither cancelled nor sent again";
    EXPECT_TRUE(TestSupport::toastTexts(*window).empty()) << "no failure was reported";
    EXPECT_TRUE(showsRecommendations());
    EXPECT_TRUE(screen->searchAry.empty());
    TestSupport::expectRealFlow(peer.server);
}

// The screen is opened on the server type, whose rows are Search_Cell4. The line joins a day word
// with the time, and the button offers the download.
TEST_F(SearchScreen, ServersOpeningTodayAt2030ReadTodayAndTheTime)
{
    open("server");
    search("江湖");
    ASSERT_EQ(searches(), (std::vector<std::string> { "江湖|server|1|1" }));
    ASSERT_EQ(screen->searchAry.size(), 1u) << "江湖1服 opened before today";
    auto cell = std::dynamic_pointer_cast<Search_Cell4>(row(0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->parts.lineLab->text().utf8(), "今日 20:30");
    EXPECT_EQ(cell->button->currentTitle().utf8(), "下载");
    // The separator is the row's last line: inside the row, at its foot.
    const Gfx::Rect separator = cell->parts.separator->frame();
    EXPECT_LE(separator.maxY(), cell->bounds().height());
    EXPECT_GE(separator.minY(), cell->bounds().height() - 1);
    TestSupport::expectRealFlow(peer.server);
}

// Choosing another type repeats the search for the same word from page 1, while tapping the type
// already selected sends nothing. That is why one typed search and two taps on 搜礼包 leave two
// entries, not three.
TEST_F(SearchScreen, EachTypeListsItsOwnRowsAndATypeSwitchStartsAgainAtPageOne)
{
    open();
    search("星河");
    ASSERT_FALSE(screen->searchAry.empty());
    ASSERT_TRUE(driver->tapText("搜礼包"));
    settle();
    ASSERT_TRUE(driver->tapText("搜礼包")) << "the selected type again";
    settle();
    EXPECT_EQ(searches(), (std::vector<std::string> { "星河|game|1|1", "星河|card|1|1" }));
    auto gift = std::dynamic_pointer_cast<Search_Cell2>(row(0));
    ASSERT_TRUE(gift);
    // The number of packs is counted in the sandbox's database, so the expected text follows the
    // sample data when that changes.
    std::string packs;
    peer.server.withDatabase([&](Sandbox::Database& database) {
        packs = Sandbox::Database::text(database.query("SELECT COUNT(*) AS n FROM gifts WHERE gameid = 101")[0], "n");
    });
    EXPECT_EQ(gift->parts.lineLab->text().utf8(), packs + "种礼包");
    EXPECT_EQ(gift->button->currentTitle().utf8(), "领取");

    ASSERT_TRUE(driver->tapText("搜活动"));
    settle();
    auto activity = std::dynamic_pointer_cast<Search_Cell3>(row(0));
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->parts.nameLab->text().utf8(), screen->searchAry.at(0)->title.utf8());
    // Looks for the label anywhere in the line; the date beside it is not checked.
    EXPECT_NE(activity->parts.lineLab->text().utf8().find(Search_Cell3::publishedDate), std::string::npos);
    ASSERT_TRUE(driver->tap(activity));
    EXPECT_TRUE(driver->runUntilIdle());
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->showBtnType.utf8(), "activity");
    EXPECT_EQ(history().front(), "星河战纪") << "an activity row saves its game's name";
    TestSupport::expectRealFlow(peer.server);
}

// Thirteen matches arrive as ten rows and then three. The short second page does not end the list:
// page 3 is still asked for, and the footer goes away once that page has come and added no rows.
// The counter moves only on success, so it stays at 2 after the failure and the next request is
// for page 3 again.
TEST_F(SearchScreen, PagesFollowOneAnotherOneAtATimeAndAFailedPageIsAskedForAgain)
{
    addLatinGames(13);
    open();
    search("ab");
    ASSERT_EQ(screen->searchAry.size(), 10u);
    EXPECT_FALSE(screen->searchView->searchTable->refreshFooter()->isHidden());

    TestSupport::putReply(peer.server, "search_all", TestSupport::ReplyKind::Held);
    screen->searchView_loadMore();
    // Page 2 must really be out before the next call, otherwise that call would not meet a request
    // in progress.
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    screen->searchView_loadMore();
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(searches(), (std::vector<std::string> { "ab|game|1|1", "ab|game|2|1" })) << "no second page while one is out";
    EXPECT_EQ(screen->searchAry.size(), 13u);

    TestSupport::putReply(peer.server, "search_all", TestSupport::ReplyKind::ServerError);
    screen->searchView_loadMore();
    settle();
    EXPECT_EQ(screen->page, 2) << "a failed page leaves the counter";
    TestSupport::removeToasts(*window);
    screen->searchView_loadMore();
    settle();
    auto sent = searches();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], "ab|game|3|1");
    EXPECT_EQ(sent[3], "ab|game|3|1") << "the failed page is asked for again";
    EXPECT_EQ(screen->searchAry.size(), 13u);
    EXPECT_TRUE(screen->searchView->searchTable->refreshFooter()->isHidden()) << "the list has ended";
    EXPECT_TRUE(showsResults());
    TestSupport::expectRealFlow(peer.server);
}

// A search without matches goes back to the recommendations and shows a notice that pushes the hot
// view down to 90; clearing the field hides it and the hot view returns to 0. Return on the empty
// field then searches the hot word, which is written into the field and the history as if it had
// been typed.
TEST_F(SearchScreen, NothingFoundShowsTheNoticeAndTheReturnKeySearchesTheHotWord)
{
    open();
    search("没有这个游戏");
    EXPECT_TRUE(showsRecommendations());
    EXPECT_FALSE(screen->recoView->noneView->isHidden());
    EXPECT_EQ(screen->recoView->hotView->frame().y(), 90);

    screen->clearSearchText();
    EXPECT_TRUE(screen->recoView->noneView->isHidden());
    EXPECT_EQ(screen->recoView->hotView->frame().y(), 0);
    screen->searchText->pressReturn();
    settle();
    EXPECT_EQ(screen->searchText->text().utf8(), "星河战纪") << "the sandbox's hot word";
    EXPECT_EQ(history().front(), "星河战纪");
    EXPECT_EQ(searches().back(), "星河战纪|game|1|1");
    EXPECT_TRUE(showsResults());
    TestSupport::expectRealFlow(peer.server);
}

}

namespace {

// The hot cards and the picture under them open their games' detail pages.
TEST_F(SearchScreen, HotCardsAndThePictureOpenTheirGames)
{
    open();
    auto& hot = *screen->recoView->hotView;
    ASSERT_FALSE(hot.isHidden());
    // Pairs a way of tapping with the id that the opened page must carry. The taps are functions
    // so that each runs inside the loop, with the search screen on top again. The picture is found
    // as the last subview of the hot view, so the case depends on that order.
    struct Case {
        const char* what;
        std::function<bool()> tap;
        const char* gameid;
    };
    const Case cases[] = {
        { "card 送满级VIP", [&] { return driver->tapText("送满级VIP"); }, "101" },
        { "card 充值3折", [&] { return driver->tapText("充值3折"); }, "202" },
        { "card 即点即玩", [&] { return driver->tapText("即点即玩"); }, "301" },
        { "picture", [&] { return driver->tap(hot.subviews().back()); }, "101" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(test.tap());
        EXPECT_TRUE(driver->runUntilIdle());
        auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->gameid.utf8(), test.gameid);
        // Goes back without animation and runs to idle, so the next case taps the search screen
        // and not the detail page.
        navigation->popViewController(false);
        EXPECT_TRUE(driver->runUntilIdle());
    }
    TestSupport::expectRealFlow(peer.server);
}

}
