/*
 * Checks what the three channel pages under the home tab ask for after a logout, a login and a
 * refused reply. Each test opens the home tab with the three pages loaded. The reload tests then
 * move pages past page 1, clear the server's request log and trigger the event, so the log holds
 * only what the event caused. The refusal test swaps the sandbox's handler instead and compares
 * toasts and row counts.
 */
#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "channels/BTGameVC.h"
#include "channels/H5GameVC.h"
#include "channels/ZKGameVC.h"
#include "kernel/models/GameModel.h"
#include "home/HomeVC.h"
#include "platform/foundation/NotificationCenter.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelFrameFixture.h"
#include "tests/support/Toasts.h"

#include <string>
#include <vector>

namespace {

using ChannelFrameTests::ChannelFrameFixture;

// The home tab with the three channel pages only ("frame" ["1", "2", "3"]), each shown once so
// that its view has loaded.
class ChannelReloadTest : public ChannelFrameFixture {
protected:
    void startHome()
    {
        // The stored "init" reply must change before the home tab is shown, because showing it
        // settles the transfers. SQLite's json() stores the text as an array; without it json_set
        // would store one plain string.
        sql("UPDATE app_settings SET data = json_set(data, '$.frame', json('[\"1\",\"2\",\"3\"]')) WHERE action = 'init'");
        home = HomeVC::make();
        show(home);
        ASSERT_TRUE(home->btVC && home->zkVC && home->h5VC);
        // Index 0 comes last, so tests start with the first page selected and the other two loaded
        // but out of view.
        for (int index : { 1, 2, 0 }) {
            home->setSelectIndex(index);
            settle();
        }
        ASSERT_TRUE(home->btVC->isViewLoaded() && home->zkVC->isViewLoaded() && home->h5VC->isViewLoaded());
    }
    void loadMore(ChannelPageVC& page)
    {
        page.loadNextPage();
        settle();
    }
    void login(const std::string& name, const std::string& password)
    {
        UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
            [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
            [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
        settle();
    }

    std::shared_ptr<HomeVC> home;
};

TEST_F(ChannelReloadTest, ALogoutAfterLoadMoreReloadsTheFirstPageOfEveryChannelPage)
{
    startHome();
    for (ChannelPageVC* page : { static_cast<ChannelPageVC*>(home->btVC.get()), static_cast<ChannelPageVC*>(home->zkVC.get()),
             static_cast<ChannelPageVC*>(home->h5VC.get()) })
        loadMore(*page);
    ASSERT_EQ(home->btVC->page, 2);
    ASSERT_EQ(home->zkVC->page, 2);
    ASSERT_EQ(home->h5VC->page, 2);
    // Counted while page 2 is loaded, so a list restarted from page 1 must come out shorter.
    std::size_t btRows = home->btVC->gameAry.size();

    // Without this the log would still hold the requests of the start and of the load-more steps.
    peer.server.clearRequests();
    Fnd::NotificationCenter::defaultCenter().post("loginOut");
    settle();
    // Each entry is "page:order", so "1:" is page 1 with an empty order and "1:hot" is page 1
    // ordered by "hot".
    EXPECT_EQ(pagesAsked("1"), (std::vector<std::string> { "1:" }));
    EXPECT_EQ(pagesAsked("2"), (std::vector<std::string> { "1:hot" }));
    EXPECT_EQ(pagesAsked("3"), (std::vector<std::string> { "1:hot" }));
    EXPECT_EQ(home->btVC->page, 1);
    EXPECT_EQ(home->zkVC->page, 1);
    EXPECT_EQ(home->h5VC->page, 1);
    EXPECT_LT(home->btVC->gameAry.size(), btRows) << "the list restarts from the first page's rows";
}

TEST_F(ChannelReloadTest, ALoginAfterLoadMoreAsksTheFirstPageOfTheFirstChannelPage)
{
    startHome();
    loadMore(*home->btVC);
    loadMore(*home->btVC);
    ASSERT_EQ(home->btVC->page, 3);
    peer.server.clearRequests();
    // The login posts "login".
    login("demo001", "demo123");
    // One entry only: the page stood at 3, yet pages 2 and 3 are not asked again.
    EXPECT_EQ(pagesAsked("1"), (std::vector<std::string> { "1:" }));
    EXPECT_EQ(pagesAsked("2"), (std::vector<std::string> {})) << "only the first channel page reloads";
    EXPECT_EQ(home->btVC->page, 1);
}

TEST_F(ChannelReloadTest, ARefusedPageShowsItsMessageOnTheDiscountAndH5PagesOnly)
{
    startHome();
    TestSupport::removeToasts(*window);
    peer.server.handlers().add("game_index_page", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("服务器繁忙"); });
    struct Case {
        std::shared_ptr<ChannelPageVC> page;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        { home->btVC, {} },
        { home->zkVC, { "服务器繁忙" } },
        { home->h5VC, { "服务器繁忙" } },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.page->className());
        std::size_t rows = item.page->gameAry.size();
        item.page->loadFirstPage();
        settle();
        EXPECT_EQ(TestSupport::toastTexts(*window), item.toasts);
        EXPECT_EQ(item.page->gameAry.size(), rows) << "the rows shown stay";
        // Toasts are cleared after each page, or the second page's message would be counted for
        // the third.
        TestSupport::removeToasts(*window);
    }
}

}
