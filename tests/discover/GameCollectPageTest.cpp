/*
 * Drives the game collection page against the sandbox server and checks its two looks, with a
 * banner and without one, then its rows, its back button and its handling of odd, late and refused
 * replies. The fixture pushes the page over a blank screen and reads the expected games straight
 * from the sandbox database, so the seed data is not repeated here. Replies the sandbox would not
 * send come from a handler added for "game_container", which has to be in place before the page is
 * opened.
 */
#include "screenparts/lists/BTGameCell.h"
#include "screenparts/lists/H5GameCell.h"
#include "screenparts/lists/ZKGameCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/base/NavView.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameCollectVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Collection 31 has a banner and 32 has none, so a test picks its id by the look it needs.
class GameCollectPage : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The collection pushed over a screen of the first tab.
    // Without settling the toasts stay on screen (the clock does not move).
    std::shared_ptr<GameCollectVC> open(const std::string& id, bool keepToasts = false)
    {
        show(BaseVC::make());
        auto page = GameCollectVC::make();
        // The id goes in before the push, so the page already has it when it comes on screen.
        page->setGame_list_id(Fnd::Str(id));
        navigation->pushViewController(page, false);
        if (keepToasts)
            Fnd::RunLoop::main().runUntilOnlyTransitions();
        else
            settle();
        return page;
    }
    // The rows come in the order of the sort column, so comparing them with shownGames checks the
    // order of the games as well as which ones are listed. The id must be numeric, because
    // std::stoll throws on other text.
    std::vector<std::string> sandboxGames(const std::string& id)
    {
        std::vector<std::string> ids;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            for (const auto& row : database.query(
                     "SELECT gameid FROM game_container_games WHERE container_id = ? ORDER BY sort", { std::stoll(id) }))
                ids.push_back(Sandbox::Database::text(row, "gameid"));
        });
        return ids;
    }
    static std::vector<std::string> shownGames(const GameCollectVC& page)
    {
        std::vector<std::string> ids;
        for (const auto& game : page.gameAry)
            ids.push_back(game->gameid.utf8());
        return ids;
    }
    // The description's measured height at the page's font and width.
    static double descriptionHeight(const GameCollectVC& page)
    {
        // The 40 is a margin of 20 on each side, the same as in the label's frame check. If the
        // page's font, width or spacing changes, these arguments have to follow, or the height
        // comparisons fail.
        return ToolClass::getSpaceLabelHeight(page.desLab->text(), Gfx::Font::system(12), UI::Screen::main().width() - 40, 0, 2).height;
    }
};

// The header stacks the picture, then the description block, and ends where that block ends. The
// table takes the whole screen from y 0, and the bar over it has alpha 0 and a hidden title,
// though the title text is already set.
TEST_F(GameCollectPage, WithABannerTheListRunsUnderTheSeeThroughBar)
{
    auto page = open("31");
    auto& screen = UI::Screen::main();
    EXPECT_EQ(shownGames(*page), sandboxGames("31"));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(page->navView->backgroundColor().a, 0);
    EXPECT_EQ(page->navView->backImg()->image(), UI::Image::named("bt_back_white"));
    EXPECT_TRUE(page->navView->titleLab()->isHidden());
    EXPECT_EQ(page->navView->titleLab()->text().utf8(), "BT满V合集");
    EXPECT_FALSE(page->topImg->isHidden());
    EXPECT_EQ(page->desView->frame().y(), page->topImg->frame().maxY());
    EXPECT_EQ(page->desView->backgroundColor(), Gfx::Color::whiteColor());
    EXPECT_EQ(page->desLab->textColor(), Gfx::Color::rgb(0x222222));
    EXPECT_NE(page->desLab->text().utf8().find("满级VIP"), std::string::npos);
    double height = descriptionHeight(*page);
    // A single line would not show that the block grows with its text, so the seed description has
    // to stay long enough to wrap.
    EXPECT_GT(height, 14) << "two lines";
    EXPECT_EQ(page->desLab->frame(), (Gfx::Rect { 20, 10, screen.width() - 40, height }));
    // The 20 is the label's top offset of 10 plus 10 below it.
    EXPECT_EQ(page->desView->frame().height(), height + 20);
    EXPECT_EQ(page->m_headView->frame().height(), page->desView->frame().maxY());
    EXPECT_EQ(page->gameTable->frame(), (Gfx::Rect { 0, 0, screen.width(), screen.height() }));

    // Each row's cell by game type: five BT games, then an H5 one.
    auto first = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<BTGameCell>(first));
    // Scrolls to the very end, content height less visible height, so that the last row is on
    // screen before its cell is asked for.
    page->gameTable->setContentOffset({ 0, page->gameTable->contentSize().height - page->gameTable->frame().height() });
    settle();
    auto last = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(5, 0));
    EXPECT_TRUE(std::dynamic_pointer_cast<H5GameCell>(last));
    TestSupport::expectRealFlow(peer.server);
}

// With the picture hidden, the description block moves up to y 0 and changes colours, and the
// table gives up the bar's height at the top.
TEST_F(GameCollectPage, WithoutABannerTheBarIsWhiteWithItsTitleAndTheListStartsBelowIt)
{
    auto page = open("32");
    auto& screen = UI::Screen::main();
    // The bar covers the status bar plus 44 points; the table starts at this y and is shorter by
    // the same amount, so its bottom edge stays at the bottom of the screen.
    double bar = screen.statusBarHeight() + 44;
    EXPECT_EQ(shownGames(*page), sandboxGames("32"));
    EXPECT_EQ(page->navView->backgroundColor().a, 1);
    EXPECT_EQ(page->navView->backImg()->image(), UI::Image::named("bt_back"));
    EXPECT_FALSE(page->navView->titleLab()->isHidden());
    EXPECT_EQ(page->navView->titleLab()->text().utf8(), "折扣合集");
    EXPECT_TRUE(page->topImg->isHidden());
    EXPECT_EQ(page->desView->frame().y(), 0);
    EXPECT_EQ(page->desView->backgroundColor(), Gfx::Color::rgb(0xE8F3FF));
    EXPECT_EQ(page->desLab->textColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(page->desView->frame().height(), descriptionHeight(*page) + 20);
    EXPECT_EQ(page->gameTable->frame(), (Gfx::Rect { 0, bar, screen.width(), screen.height() - bar }));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZKGameCell>(page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))));
    TestSupport::expectRealFlow(peer.server);
}

// Row 2 is the third game, so the detail page must carry the id at index 2 of the sandbox's order.
TEST_F(GameCollectPage, ARowOpensItsGameAndTheBackButtonPops)
{
    auto page = open("32");
    auto cell = page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(2, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(cell));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), sandboxGames("32").at(2));
    // The detail page has to go first: the back button tapped next belongs to the collection,
    // which must be on top again to receive the tap.
    navigation->popViewController(false);
    settle();

    ASSERT_TRUE(driver->tap(page->navView->backBtn()));
    settle();
    EXPECT_NE(navigation->topViewController(), page);
    TestSupport::expectRealFlow(peer.server);
}

// The router presents the collection over the navigation controller instead of pushing it, so the
// back button has to dismiss here where it pops in the test above. The presented controller being
// gone afterwards is the proof.
TEST_F(GameCollectPage, TheRoutersPresentedCollectionClosesByDismissing)
{
    show(BaseVC::make());
    JumpToAppointVC::jumpToAppointVC("gamelist", Fnd::Json::object({ { "game_list_id", "31" } }), "1");
    settle();
    auto presented = navigation->presentedViewController();
    ASSERT_TRUE(presented);
    auto page = std::dynamic_pointer_cast<GameCollectVC>(driver->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->game_list_id.utf8(), "31");
    EXPECT_EQ(page->gameAry.size(), sandboxGames("31").size());
    ASSERT_TRUE(driver->tap(page->navView->backBtn()));
    settle();
    EXPECT_FALSE(navigation->presentedViewController());
    TestSupport::expectRealFlow(peer.server);
}

// What the sandbox cannot be made to send: odd banners, a list that is no list, a refusal.
TEST_F(GameCollectPage, OddRepliesKeepToTheLookTheyCallFor)
{
    // The data is the reply's payload, banner tells whether the picture should show, and games is
    // the number of rows expected.
    struct Case {
        const char* data;
        bool banner;
        std::size_t games;
    };
    // The text "(null)", an empty text, a JSON null and a number all count as no banner; only the
    // address does. A list sent as text, as an object or not at all gives no games, and the page
    // must still draw the rest.
    const Case cases[] = {
        { R"j({"title":"t","description":"","banner_pic":"(null)","list":[{"gameid":"9","game_type":0}]})j", false, 1 },
        { R"j({"title":"t","description":"","banner_pic":"","list":"9"})j", false, 0 },
        { R"j({"title":"t","description":"","banner_pic":null})j", false, 0 },
        { R"j({"title":"t","description":"","banner_pic":5,"list":{"gameid":"9"}})j", false, 0 },
        { R"j({"title":"t","description":"","banner_pic":"https://web.sandbox.test/img/banner/101.png","list":[]})j", true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        std::string body = c.data;
        // The handler keeps its own copy of the body, since it stays registered after this turn of
        // the loop ends.
        peer.server.handlers().add("game_container", [body](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(body); });
        auto page = open("31");
        EXPECT_EQ(page->topImg->isHidden(), !c.banner);
        // Title and picture exclude each other: with a banner the title is hidden, without one it
        // shows.
        EXPECT_EQ(page->navView->titleLab()->isHidden(), c.banner);
        EXPECT_EQ(page->gameAry.size(), c.games);
        // An empty description: a label 0 high in a 20-point block.
        EXPECT_EQ(page->desLab->frame().height(), 0);
        EXPECT_EQ(page->desView->frame().height(), 20);
        if (c.games > 0) {
            EXPECT_TRUE(std::dynamic_pointer_cast<H5GameCell>(page->gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0))))
                << "game type 0 is drawn as an H5 game";
        }
    }

    // Before the reply, and after a failed one, the placeholder banner over an empty list.
    peer.server.handlers().add("game_container", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"title":"t","list":[{"gameid":"9"}]})"); });
    // The good reply added above has one game. The held round delivers it on release, so the list
    // goes from empty to 1; the error round never gets it.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        TestSupport::putReply(peer.server, "game_container", reply);
        std::shared_ptr<GameCollectVC> waiting;
        // The helper open() is not used for the held round, because the placeholder has to be
        // looked at while the reply is still out. The page is pushed by hand, and the test waits
        // in real time until the server holds one request.
        if (reply.isHeld()) {
            show(BaseVC::make());
            waiting = GameCollectVC::make();
            waiting->setGame_list_id(Fnd::Str("31"));
            navigation->pushViewController(waiting, false);
            ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
        } else {
            waiting = open("31");
        }
        EXPECT_FALSE(waiting->topImg->isHidden());
        EXPECT_EQ(waiting->topImg->image(), UI::Image::named("bt_place_horizon"));
        EXPECT_TRUE(waiting->navView->titleLab()->isHidden());
        EXPECT_TRUE(waiting->gameAry.empty());
        if (reply.isHeld()) {
            peer.server.releaseHeld();
            settle();
            EXPECT_EQ(waiting->gameAry.size(), 1u) << "the good reply's list";
        }
    }

    peer.server.handlers().add("game_container", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("合集已下架"); });
    // Opened without settling, so that the refusal's toast is still up when the texts are read.
    // The page itself must look as it did before a reply: placeholder picture, hidden title, no
    // games.
    auto refused = open("31", true);
    auto toasts = TestSupport::toastTexts(*window);
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "合集已下架"), toasts.end());
    EXPECT_FALSE(refused->topImg->isHidden());
    EXPECT_EQ(refused->topImg->image(), UI::Image::named("bt_place_horizon"));
    EXPECT_TRUE(refused->navView->titleLab()->isHidden());
    EXPECT_TRUE(refused->gameAry.empty());
    TestSupport::expectRealFlow(peer.server);
}

}
