/*
 * Checks the H5 channel page: the order of its head view, the recommended strip and its badges,
 * the played games after a login, and what shows while no good first page has arrived. Replies
 * come from a sandbox server, and some tests make it fail, hold back or shorten them. The page
 * shuffles the recommended games through a replaceable random source, which the fixture sets
 * before showing the page, so that the order is known when the first reply is laid out. Layouts
 * are compared as lists of part names read from the live views.
 */
#include "kernel/models/GameManage1234Model.h"
#include "screenparts/lists/H5GameCell.h"
#include "channels/H5GameCollectionCell.h"
#include "channels/H5GameVC.h"
#include "channels/H5PlayedGameCell.h"
#include "kernel/models/GameModel.h"
#include "gamedetail/BTGameDetailVC.h"
#include "home/HomeVC.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/Actions.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"
#include "screenparts/cards/TrailPlayView.h"
#include "channels/HomeVideoListView.h"

#include <algorithm>

namespace ChannelPagesTests {

namespace {

// Keeps the order of the games, so a comparison with a list of ids checks their order too.
std::vector<std::string> idsOf(const std::vector<std::shared_ptr<GameModel>>& games)
{
    std::vector<std::string> ids;
    for (auto& game : games)
        ids.push_back(game->gameid.utf8());
    return ids;
}

}

class H5Page : public ChannelPagesFixture {
protected:
    void open()
    {
        page = H5GameVC::make();
        // The first draw always picks the last place: the order stays as the reply sent it.
        page->randomBelow = [](std::uint32_t bound) { return bound - 1; };
        // Showing comes last, because it starts the first load and the strip is shuffled when that
        // reply arrives.
        show(page);
    }

    // The shown parts of the head view from the trial strip's bottom down; each starts where the
    // one before ends.
    std::vector<std::string> stack() const
    {
        // Gathered anew on each call, since a load may make, replace or drop a module. Entries may
        // be null here; the loop below leaves them out.
        const std::vector<std::pair<std::shared_ptr<UI::View>, std::string>> known {
            { page->playedView, "played" }, { page->recoView, "reco" }, { page->m_newGameView, "new" },
            { page->m_homeVideoListView, "video" }, { page->m_hotGameView, "hot" }, { page->m_insertADView_1, "ad" },
            { page->festivalView, "festival" }, { page->m_contentView_34, "LD" }, { page->gameNewView, "title" } };
        std::vector<std::pair<std::shared_ptr<UI::View>, std::string>> shown;
        for (auto& part : known) {
            // A part counts only if it exists, is attached to a parent, is not hidden and has a
            // height. A strip that is hidden but kept therefore leaves no name in the list.
            if (part.first && part.first->superview() && !part.first->isHidden() && part.first->frame().height() > 0)
                shown.push_back(part);
        }
        std::stable_sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.first->frame().y() < b.first->frame().y(); });
        std::vector<std::string> names;
        // The trial strip itself is not named; its bottom edge is just the starting point of the
        // chain.
        double y = page->tryView->frame().maxY();
        for (auto& [view, name] : shown) {
            EXPECT_DOUBLE_EQ(view->frame().y(), y) << name;
            y = view->frame().maxY();
            names.push_back(name);
        }
        // After the loop y is the bottom of the last part, so the head view may have no spare room
        // under it.
        EXPECT_DOUBLE_EQ(page->headView->frame().height(), y);
        return names;
    }

    std::shared_ptr<H5GameVC> page;
};

TEST_F(H5Page, TheHeadViewStacksTheStripsModulesVideoAdAndLimitedDiscountModule)
{
    open();
    EXPECT_EQ(fieldOf("game_index_page", "game_type"), (std::vector<std::string> { "3" }));
    // One entry for each request sent, so this also shows that opening the page asks only once.
    EXPECT_EQ(fieldOf("game_index_page", "order"), (std::vector<std::string> { "hot" }));
    // Nobody is logged in: no played strip.
    EXPECT_EQ(stack(), (std::vector<std::string> { "reco", "new", "video", "hot", "ad", "LD", "title" }));
    EXPECT_TRUE(page->playedView->isHidden());
    EXPECT_EQ(idsOf(page->recoAry), (std::vector<std::string> { "301", "302", "303", "304" }));
    EXPECT_EQ(idsOf(page->hotAry).size(), 10u);
    // The hot list is split after ten games: those go to the module above, and the two left over
    // become the table's rows.
    EXPECT_EQ(idsOf(page->gameAry), (std::vector<std::string> { "303", "304" }));
    EXPECT_EQ(page->m_homeVideoListView->homeIndexStr.utf8(), "h5");
    EXPECT_EQ(page->m_insertADView_1->gameModel->title.utf8(), "H5精选活动");
    // The page has to give the module the height that the module itself reports.
    EXPECT_EQ(page->m_contentView_34->frame().height(), page->m_contentView_34->viewH);

    auto row = std::dynamic_pointer_cast<H5GameCell>(page->cellForRowAtIndexPath(*page->gameTable, { 0, 0 }));
    ASSERT_TRUE(row) << "game rows are H5 rows";
    EXPECT_EQ(row->m_downBtn->currentTitle().utf8(), "开始");

    // A recommended card: its top opens the detail page through the page.
    auto card = std::dynamic_pointer_cast<H5GameCollectionCell>(page->cellForItemAtIndexPath(*page->recoCollectView, { 0, 1 }));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->gameModel()->gameid.utf8(), "302");
    // Name, genre and pill stacked under the picture: the genre 2 under the name, the pill 5 under the genre.
    EXPECT_DOUBLE_EQ(card->genreLab->frame().minY(), card->nameLab->frame().maxY() + UI::Screen::fitted(2));
    EXPECT_DOUBLE_EQ(card->genreLab->frame().height(), UI::Screen::fitted(14));
    EXPECT_DOUBLE_EQ(card->welfareLab->frame().minY(), card->genreLab->frame().maxY() + UI::Screen::fitted(5));
    // Calls the card's action directly instead of sending a touch to it.
    card->toGameDetailVC();
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "302");
    TestSupport::expectRealFlow(peer.server);
}

// A recommended card's badge: hidden by a recycle discount (any value but 0) or by
// hide_discount_label 1; else the flash figure when is_flash is 1, the discount otherwise.
TEST_F(H5Page, ARecommendedCardsBadgeFollowsItsDiscountFlags)
{
    open();
    // The card serves only as a view to bind: each case below puts a record of its own into it.
    auto card = std::dynamic_pointer_cast<H5GameCollectionCell>(page->cellForItemAtIndexPath(*page->recoCollectView, { 0, 0 }));
    ASSERT_TRUE(card);
    // Each pair holds the fields of a record and the badge expected for it, with null for no
    // badge. The values 2 and -1 tell the rules apart: is_flash 2 and hide_discount_label 2 count
    // as off, while recycle_discount -1 still hides the badge.
    const std::pair<const char*, const char*> cases[] = {
        { R"({"discount":"4.5"})", "4.5折" },
        { R"({"discount":"4.5","is_flash":1,"flash_discount":"1.5"})", "1.5折" },
        { R"({"discount":"4.5","is_flash":2,"flash_discount":"1.5"})", "4.5折" },
        { R"({"discount":"4.5","is_flash":0,"flash_discount":"1.5","hide_discount_label":0,"recycle_discount":0})", "4.5折" },
        { R"({"discount":"4.5","hide_discount_label":1})", nullptr },
        { R"({"discount":"4.5","hide_discount_label":2})", "4.5折" },
        { R"({"discount":"4.5","recycle_discount":1})", nullptr },
        { R"({"discount":"4.5","recycle_discount":-1})", nullptr },
        { R"({"discount":"4.5","is_flash":1,"flash_discount":"1.5","recycle_discount":1,"hide_discount_label":1})", nullptr },
    };
    for (const auto& [fields, badge] : cases) {
        SCOPED_TRACE(fields);
        Fnd::Json record = Fnd::Json::parse(fields);
        // Added to each record alike. The label fills the pill, which has to read the same whether
        // or not there is a badge.
        record.set("gameid", "301");
        record.set("label_name", "福利");
        card->setGameModel(GameModel::modelWithDict(record));
        EXPECT_EQ(card->welfareLab->text().utf8(), "福利");
        // The badge is a picture with a text on it, and both have to come and go together.
        EXPECT_EQ(card->zkImg->isHidden(), badge == nullptr);
        EXPECT_EQ(card->zkLab->isHidden(), badge == nullptr);
        if (badge) {
            ASSERT_TRUE(card->zkLab->attributedText());
            EXPECT_EQ(card->zkLab->attributedText()->string(), badge);
        }
    }
}

TEST_F(H5Page, TheRecommendedStripIsDrawnInANewOrderFromTheRandomSourceOnEveryFirstPage)
{
    open();
    // Three draws are enough for four games, as the last place left has only one game to take.
    std::vector<std::uint32_t> draws { 0, 0, 0 };
    page->randomBelow = [&](std::uint32_t bound) {
        std::uint32_t value = draws.empty() ? 0 : draws.front();
        if (!draws.empty())
            draws.erase(draws.begin());
        // A draw must lie below its bound, so this also catches a step that asks with a bound of
        // 0.
        EXPECT_LT(value, bound);
        return value;
    };
    // The random source was replaced after the page had opened, so only this second load uses the
    // prepared draws.
    page->loadFirstPage();
    settle();
    // Each step swaps the last place not yet drawn with the first: 301 302 303 304 gives 302 303 304 301.
    EXPECT_EQ(idsOf(page->recoAry), (std::vector<std::string> { "302", "303", "304", "301" }));
    EXPECT_EQ(page->recoCollectView->numberOfItemsInSection(0), 4);
}

TEST_F(H5Page, ALoginAfterALoadMoreAsksForPageOneAndShowsTheNewUsersPlayedGames)
{
    auto home = startHome(R"(["3"])");
    ASSERT_TRUE(home->h5VC);
    // This page is made by the home screen and not by open(), so its random source is not replaced
    // and the order of the recommended strip is left unchecked.
    page = home->h5VC;
    settle();
    EXPECT_TRUE(page->playedView->isHidden()) << "a guest has played nothing";

    logIn("demo001", "demo123");
    // The login alone brings the played games in; the test does not ask the page to reload.
    EXPECT_EQ(idsOf(page->playedAry), (std::vector<std::string> { "301", "303" }));
    EXPECT_FALSE(page->playedView->isHidden());
    EXPECT_DOUBLE_EQ(page->playedView->frame().height(), 90);
    // The block's badge holds its caption at its left, 25 by 70.
    ASSERT_FALSE(page->playedView->subviews().empty());
    auto badge = page->playedView->subviews()[0];
    // Checked before the indexing below, which needs exactly this one caption.
    ASSERT_EQ(badge->subviews().size(), 1u);
    EXPECT_EQ(badge->subviews()[0]->frame(), (Gfx::Rect { 0, 0, 25, 70 }));

    page->gameTable->refreshFooter()->beginRefreshing();
    settle();
    // The page now stands at 2, which is the state the next login has to undo.
    EXPECT_EQ(page->page, 2);

    logIn("demo002", "demo456");
    // In order: the guest's first page, the one after the first login, the load of page 2, and the
    // second login, which starts again at 1 instead of asking for page 3.
    EXPECT_EQ(fieldOf("game_index_page", "page"), (std::vector<std::string> { "1", "1", "2", "1" }));
    EXPECT_EQ(idsOf(page->playedAry), (std::vector<std::string> { "302", "304", "301" }));
    auto played = std::dynamic_pointer_cast<H5PlayedGameCell>(page->cellForItemAtIndexPath(*page->playedCollectView, { 0, 0 }));
    ASSERT_TRUE(played);
    EXPECT_EQ(played->gameModel()->gameid.utf8(), "302");
    EXPECT_EQ(page->page, 1);
    TestSupport::expectRealFlow(peer.server);
}

// Before its first page the page shows its frame alone: both strips empty, no module, no rows,
// the head view at its first height.
// A failed first page (HTTP 500), a refused one and one still on its way leave it so; a good one
// fills it; a short one (three hot games, no strips or top entries) hides the strips and lists no rows.
TEST_F(H5Page, BeforeAGoodFirstPageOnlyTheFrameShows)
{
    // The failing reply is in place before the page's view exists, so no good first page can get
    // in ahead of the checks.
    TestSupport::putReply(peer.server, "game_index_page", TestSupport::ReplyKind::ServerError);
    page = H5GameVC::make();
    // The same draw as in open(), which is not used here because the page is not shown; it keeps
    // the strip in the order sent.
    page->randomBelow = [](std::uint32_t bound) { return bound - 1; };
    (void)page->view();
    // Read straight after the view is built, before the test lets a reply be handled, so it is the
    // height the page has without data.
    const double firstHeight = page->headView->frame().height();
    // Used by the fixture's helper and again below while a reply is held back. The modules have to
    // be null and not just hidden, because they are made only once a reply has something for them.
    const auto frameOnly = [this, firstHeight] {
        EXPECT_FALSE(page->recoView->isHidden()) << "the strip's title shows until a reply lays the page out";
        EXPECT_DOUBLE_EQ(page->headView->frame().height(), firstHeight);
        EXPECT_EQ(page->numberOfItemsInSection(*page->playedCollectView, 0), 0);
        EXPECT_EQ(page->numberOfItemsInSection(*page->recoCollectView, 0), 0);
        EXPECT_FALSE(page->m_newGameView);
        EXPECT_FALSE(page->m_hotGameView);
        EXPECT_FALSE(page->m_homeVideoListView);
        EXPECT_FALSE(page->m_insertADView_1);
        EXPECT_FALSE(page->m_contentView_34);
        EXPECT_EQ(page->numberOfRowsInSection(*page->gameTable, 0), 0);
    };
    // The last argument is the way to ask for the first page again, waiting until the answer is
    // dealt with.
    expectFrameOnlyUntilAGoodFirstPage(page, frameOnly, [this] {
        page->getH5AllData();
        settle();
    });

    TestSupport::putReply(peer.server, "game_index_page", TestSupport::ReplyKind::Held);
    page->getH5AllData();
    // Makes sure that the request has reached the server. Without this the check below could pass
    // simply because nothing had been asked yet.
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    // Works off everything that is ready on the main loop, so a change that the pending load made
    // to the page would be visible to the check.
    while (Fnd::RunLoop::main().runOnce()) { }
    {
        SCOPED_TRACE("while the first page is on its way");
        frameOnly();
    }
    // Lets the held reply through, and the same page now has to fill completely.
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string> { "reco", "new", "video", "hot", "ad", "LD", "title" }));
    EXPECT_EQ(page->numberOfItemsInSection(*page->recoCollectView, 0), 4);
    EXPECT_EQ(page->numberOfRowsInSection(*page->gameTable, 0), 2);

    // From here on the server answers with three hot games and nothing else; the fields for the
    // strips, the modules and the ad are absent altogether.
    peer.server.handlers().add("game_index_page", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"({"hot_list":[{"gameid":"301"},{"gameid":"302"},{"gameid":"303"}]})");
    });
    page->getH5AllData();
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string> { "hot", "title" }));
    EXPECT_TRUE(page->recoView->isHidden());
    // The module of new games was made by the good page before, so it is kept and hidden, while
    // the video list and the ad are dropped and read as null.
    EXPECT_TRUE(page->m_newGameView->isHidden());
    EXPECT_FALSE(page->m_homeVideoListView);
    EXPECT_FALSE(page->m_insertADView_1);
    EXPECT_EQ(idsOf(page->hotAry), (std::vector<std::string> { "301", "302", "303" }));
    EXPECT_EQ(page->numberOfItemsInSection(*page->recoCollectView, 0), 0);
    EXPECT_EQ(page->numberOfRowsInSection(*page->gameTable, 0), 0) << "ten hot games or fewer go to the module";
}

}
