/*
 * Runs a client window against a sandbox server so that tests of the detail tabs can drive real
 * requests and replies. The constructor points the client at the server and shows the host screen,
 * whose delegate methods append to a list of calls that tests read. Tests build their records from
 * the server's database, act on a tab, let the run loop settle, then look at the recorded
 * requests, the host's calls and the toasts. The server's request record is shared by all these
 * steps, and logging in clears it.
 */
#include "tests/gamedetail/DetailTabsFixture.h"

#include "screenparts/session/UserHelper.h"
#include "kernel/models/ActModel.h"
#include "api/facades/UserApi.h"
#include "kernel/models/CommentModel.h"
#include "kernel/models/GameModel.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/tabs/CommentListTab.h"
#include "kernel/models/GiftModel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/actions/GiftRecords.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "tests/support/TurnUntil.h"
#include "tests/support/ReplyKind.h"


namespace DetailTabsTests {

void TabHost::gameWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) { calls.push_back("gameActDetail:" + act->title.utf8()); }

void TabHost::gameWelfareScroll_toTrialDetail(const Fnd::Json& trial)
{
    calls.push_back("toTrialDetail:" + trial.dump());
}

void TabHost::btWelfareScroll_toActDetail(const std::shared_ptr<ActModel>& act) { calls.push_back("btActDetail:" + act->title.utf8()); }

void TabHost::btWelfareScroll_toGiftDetail(const std::shared_ptr<GiftModel>& gift) { calls.push_back("toGiftDetail:" + gift->cardid.utf8()); }

void TabHost::gameDetailCommentTable_toCommentDetail(const std::shared_ptr<CommentModel>& comment, std::int32_t move)
{
    calls.push_back("commentDetail:" + comment->cid.utf8() + ":" + std::to_string(move));
}

// The base URL is set before any view exists, so that what the screens send goes to the sandbox.
// The final settle leaves a test to start with the work of showing the window done.
DetailTabsFixture::DetailTabsFixture()
{
    peer.trust();
    TempData::setAppBaseURL(Fnd::Str(peer.apiURL()));
    window = UI::Window::make();
    UI::GestureArena::install(*window);
    window->makeKeyAndVisible();
    AppDelegate::shared().window = window;
    driver = std::make_unique<TestSupport::Driver>(window);
    host = TabHost::make();
    auto tabs = UI::TabBarController::make();
    tabs->setViewControllers({ BaseNavVC::make(host) });
    UI::setRootViewController(*window, tabs);
    settle();
}

void DetailTabsFixture::TearDown() { TestSupport::expectRealFlow(server); }

// Replies still held by pullUpHeld are released before the server stops. This body runs before the
// members are destroyed, so the window and the host still exist while that happens.
DetailTabsFixture::~DetailTabsFixture()
{
    server.releaseHeld();
    server.stop();
}

// The gift list depends on who is logged in when this is called, with uid 0 standing for nobody;
// log in first if the user's own gifts matter. The gameid must have a row in games, since the
// first row is read unconditionally.
std::shared_ptr<GameModel> DetailTabsFixture::game(std::int64_t gameid, const Fnd::Json& extra)
{
    auto user = TempData::getuserdata();
    const std::int64_t uid = user ? user->uid : 0;
    Fnd::Json record = Fnd::Json::object({});
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query("SELECT gameid, game_type, gamename, game_description, benefit_content, rebate_content, "
                                   "coupon_amount, discount, flash_discount, is_flash, flash_discount_endtime, comment_count "
                                   "FROM games WHERE gameid = ?",
            { gameid });
        for (const auto& [column, value] : rows.at(0)) {
            // Integers stay JSON numbers; a value of another type goes in as text.
            if (auto* number = std::get_if<std::int64_t>(&value))
                record.set(column, Fnd::Json(*number));
            else
                record.set(column, Fnd::Json(Sandbox::Database::text(rows.at(0), column)));
        }
        record.set("cardlist", Fnd::Json::parse(Sandbox::GiftRecords::cardlist(database, gameid, uid)));
    });
    // Applied last, so a field in extra replaces the one from the database: a comment_count of 0
    // wins over the row's count, and a cardlist over the one just built.
    for (const auto& [key, value] : extra.entries())
        record.set(key, value);
    return GameModel::modelWithDict(record);
}

void DetailTabsFixture::logIn(const std::string& name, const std::string& password)
{
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [name](const Fnd::Json& reply) { UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)); },
        [](const HTTPError&) { ADD_FAILURE() << "login failed"; });
    settle();
    // A failed assertion returns from this function only; the calling test goes on.
    ASSERT_TRUE(TempData::getuserdata());
    // Drops the login's own traffic, so that later counts from requests() cover only what the test
    // sends afterwards.
    server.clearRequests();
}

// Draining the loop can run a reply's handler that starts another transfer or transition, so the
// wait and the drain are repeated. Three rounds are the limit: a longer chain of follow-up
// requests needs another call.
void DetailTabsFixture::settle()
{
    for (int i = 0; i < 3; ++i) {
        Fnd::RunLoop::main().runUntilOnlyTransitions();
        while (Fnd::RunLoop::main().runOnce()) { }
    }
}

std::vector<Sandbox::RecordedRequest> DetailTabsFixture::requests(const std::string& action) const
{
    std::vector<Sandbox::RecordedRequest> found;
    for (const auto& request : server.requests())
        if (request.action() == action)
            found.push_back(request);
    return found;
}

void DetailTabsFixture::pullUpHeld(CommentListTab& tab)
{
    // The hold has to be in place before the refresh starts, or the page could be answered at
    // once. The wait below expects exactly one held reply, so none may be held beforehand.
    TestSupport::putReply(server, "comment_game_list", TestSupport::ReplyKind::Held);
    tab.loadMore()->beginRefreshing();
    // The request goes out on the transport's worker once the loop turns.
    ASSERT_TRUE(TestSupport::turnUntil([&] { return server.heldCount() == 1; }, "the held comment page"));
}

void DetailTabsFixture::expectLikesCountOnceWhenAccepted(CommentListTab& tab, const std::function<std::string()>& lastHostCall)
{
    ASSERT_FALSE(tab.commentAry().empty());
    auto first = tab.commentAry()[0];
    const auto likes = first->like_count;
    // Logged out: the host opens the login, nothing is sent.
    tab.commentCell_giveZan(first, { 0, 0 });
    EXPECT_EQ(lastHostCall(), "commentLogin");
    EXPECT_TRUE(requests("comment_like").empty());

    logIn();
    tab.commentCell_giveZan(first, { 0, 0 });
    settle();
    ASSERT_EQ(requests("comment_like").size(), 1u);
    EXPECT_EQ(requests("comment_like")[0].decoded->value("cid"), first->cid.utf8());
    EXPECT_EQ(first->like_count, likes + 1);
    EXPECT_EQ(first->me_like, 1);
    // Liked already: nothing is sent.
    tab.commentCell_giveZan(first, { 0, 0 });
    settle();
    EXPECT_EQ(requests("comment_like").size(), 1u);

    // The server refuses a second like of the same user: the count stays, its message shows.
    auto again = CommentModel::modelWithDict(Fnd::Json::object({ { "cid", first->cid.utf8() }, { "like_count", 3 } }));
    // The new model has the same cid but no me_like, so the tab does not stop the tap itself as it
    // did for first, and the request reaches the server.
    tab.commentCell_giveZan(again, { 0, 0 });
    settle();
    EXPECT_EQ(again->like_count, 3);
    EXPECT_EQ(again->me_like, 0);
    // The clock has not moved, so earlier toasts would still be listed: the match also shows that
    // the accepted like raised none.
    EXPECT_EQ(toasts(), (std::vector<std::string> { "您已经点过赞了" }));
}

std::vector<std::string> DetailTabsFixture::toasts() const { return TestSupport::toastTexts(*window); }

}
