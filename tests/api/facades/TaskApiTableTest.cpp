/*
 * Calls the TaskApi methods with sample arguments and compares the requests that reach the test
 * server with a table of expected actions, keys, transports and values. Each table row carries a
 * lambda that makes the call, so the same row can be sent logged out, logged in or against an
 * overridden reply. The constructor sets up the server's answers before a test body runs; rows go
 * through checkTaskRow, while the later tests pick rows by method name or make one call of their
 * own. The no_login test also watches the user stored in TempData.
 */
#include "api/facades/TaskApi.h"
#include "kernel/startup/TempData.h"
#include "sandbox/actions/Actions.h"
#include "tests/api/facades/FacadeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture object for each test, so the answers set in the constructor are
// in place again whatever an earlier test overrode.
class TaskApiTableTest : public FacadeFixture {
protected:
    // A row of the table and the values its sample arguments must arrive as.
    struct TaskRow {
        // Filled by position: method name, action, expected own keys, whether the user fields go
        // out, transport, whether the busy indicator shows, reply wrapper, and the lambda that
        // makes the call.
        Row row;
        // Empty unless a row gives it, which ends checkTaskRow after the general checks. A key may
        // be listed here without being one of the row's own keys, as uid is in the homepage row.
        std::map<std::string, std::string> values {};
    };

    // The sandbox would refuse these logged-out requests (and the made-up gift record of the
    // claim), so the returning-user actions answer a plain "ok".
    TaskApiTableTest()
    {
        // The sandbox's handlers go in first and the plain answers are laid over them, so this
        // line has to stay ahead of the answerOk calls.
        server.handlers().replaceWith(Sandbox::registerTaskActions);
        answerOk("userrecall_vip_mt");
        answerOk("userrecall_receive");
        // The points ledger, the balance and the guides need a live session.
        answerOk("community_integral_balance");
        answerOk("get_user_integral");
        answerOk("strategy_newslist");
        answerOk("strategy_info");
        // The daily tasks and their claims need a live session.
        answerOk("community_daily_tasklist");
        answerOk("community_task_reward");
        // So do the lucky wheel's page, draws and prize records.
        answerOk("community_lottery_page");
        answerOk("community_lottery_do");
        answerOk("user_lottery_record");
        // The gift-code exchange records need a live session, and so does the exchange.
        answerOk("user_gift_code_record");
        answerOk("user_exchange_gift_code");
        // The invitation page needs a live session.
        answerOk("user_invite_page");
        // So do the task centre, the sign-in, the rookie tasks, their reports and the points balance.
        answerOk("community_task_center");
        answerOk("community_sign_page");
        answerOk("community_sign");
        answerOk("community_newbie_tasklist");
        answerOk("community_finished_task");
        answerOk("get_user_integral");
        // And the vitality record.
        answerOk("community_actnum_balance");
        // The signed edition's vouchers need a live session.
        answerOk("ios_vip_coupon_pop");
        // So do a trial task and the community homepage.
        answerOk("trial_info");
        answerOk("community_user_center");
        // No screen sends these, so the sandbox has no handler for them: "ok" with an empty object or list.
        for (const char* action : { "trial_reward_notice", "user_trial_list" })
            answerOk(action, "[]");
        // Takes answerOk's default reply, while the two list actions above ask for an empty array.
        answerOk("trial_receive_reward");
    }

    // Leaves the general checks to checkRow, then makes the call here to read the argument values
    // from the decoded request. A fatal assertion returns from this helper alone, so the loop in
    // the calling test still goes on to the next row.
    void checkTaskRow(const TaskRow& taskRow)
    {
        checkRow(taskRow.row);
        if (taskRow.values.empty())
            return;
        // All rows share the assertions below, so the trace is what names the method in a failure
        // message.
        SCOPED_TRACE(taskRow.row.method + " values");
        Outcome outcome;
        auto request = send(taskRow.row.action, taskRow.row.call, outcome);
        // The request is dereferenced below, so a missing one has to end the helper here.
        ASSERT_TRUE(request);
        // Presence is asserted before the value is compared, because an absent key must not pass
        // for an empty value: the gift-code row expects code_v to be there and to be empty.
        for (auto& [key, value] : taskRow.values) {
            ASSERT_TRUE(request->has(key)) << key;
            EXPECT_EQ(request->value(key), value) << key;
        }
    }

    // Builds the rows anew at each call. The lambdas capture nothing and get their blocks as an
    // argument, so one row can be sent several times with a different Outcome each time.
    static std::vector<TaskRow> table()
    {
        using W = FacadeCall::Wrapper;
        // Rows on this transport pass a login block between success and failure; the rows on the
        // plain post have just the two.
        const auto login = FacadeTransport::PostWithLogin;
        const auto plain = FacadeTransport::Post;
        // Arguments are compared as text. getPointRecord is called with 1, 0 and 20, so page must
        // arrive as "1", type as "0" and pagecount as "20". getTaskPrize passes -1 and expects
        // "-1", so a negative id is neither dropped nor clamped. The homepage row passes 4321 as
        // user_id and expects uid "0" beside it, the value sent while nobody is logged in.
        return {
            { { "getTaskCenterData", "community_task_center", {}, true, login, false, W::Forward,
                  [](const Blocks& b) { TaskApi::getTaskCenterData(b.success(), b.login(), b.failure()); } } },
            { { "getSignTaskData", "community_sign_page", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getSignTaskData(b.success(), b.login(), b.failure()); } } },
            { { "userSignToday", "community_sign", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::userSignToday(b.success(), b.login(), b.failure()); } } },
            { { "getNewUserTaskData", "community_newbie_tasklist", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getNewUserTaskData(b.success(), b.login(), b.failure()); } } },
            { { "getDailyTaskData", "community_daily_tasklist", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getDailyTaskData(b.success(), b.login(), b.failure()); } } },
            { { "finishKnowAppTask", "community_finished_task", { "tid" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::finishKnowAppTask(5, b.success(), b.login(), b.failure()); } },
                { { "tid", "5" } } },
            { { "getTaskPrize", "community_task_reward", { "tid" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getTaskPrize(-1, b.success(), b.login(), b.failure()); } },
                { { "tid", "-1" } } },
            { { "refreshRestOfPoint", "get_user_integral", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::refreshRestOfPoint(b.success(), b.login(), b.failure()); } } },
            // The homepage's user id, not the logged-in uid.
            { { "getUserHomepageData", "community_user_center", { "user_id" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getUserHomepageData(4321, b.success(), b.login(), b.failure()); } },
                { { "user_id", "4321" }, { "uid", "0" } } },
            { { "getPointShopData", "community_integral_mall", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getPointShopData(b.success(), b.login(), b.failure()); } } },
            { { "getPointRecord", "community_integral_balance", { "page", "type", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getPointRecord(1, 0, 20, b.success(), b.login(), b.failure()); } },
                { { "page", "1" }, { "type", "0" }, { "pagecount", "20" } } },
            { { "getVitalityValueRecord", "community_actnum_balance", { "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getVitalityValueRecord(2, 15, b.success(), b.login(), b.failure()); } },
                { { "page", "2" }, { "pagecount", "15" } } },
            { { "getCommunityLotteryPage", "community_lottery_page", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getCommunityLotteryPage(b.success(), b.login(), b.failure()); } } },
            { { "communityLotteryDo", "community_lottery_do", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::communityLotteryDo(b.success(), b.login(), b.failure()); } } },
            { { "getUserLotteryRecord", "user_lottery_record", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getUserLotteryRecord(b.success(), b.login(), b.failure()); } } },
            // Built without the user fields: none of them while logged out.
            { { "getTrialPlayList", "trial_list", { "page", "pagecount" }, false, plain, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getTrialPlayList(3, 10, b.success(), b.failure()); } },
                { { "page", "3" }, { "pagecount", "10" } } },
            { { "getPrizeNoticeList", "trial_reward_notice", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getPrizeNoticeList(b.success(), b.login(), b.failure()); } } },
            { { "getMyTrialPlayList", "user_trial_list", { "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getMyTrialPlayList(1, 12, b.success(), b.login(), b.failure()); } },
                { { "page", "1" }, { "pagecount", "12" } } },
            { { "getTrialPlayInfo", "trial_info", { "tid" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getTrialPlayInfo(88, b.success(), b.login(), b.failure()); } },
                { { "tid", "88" } } },
            { { "getTrialPlayPrize", "trial_receive_reward", { "tid", "ttids" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getTrialPlayPrize(12, "34", b.success(), b.login(), b.failure()); } },
                { { "tid", "12" }, { "ttids", "34" } } },
            { { "getCouponList", "couponlist_v2", { "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getCouponList(1, 6, b.success(), b.login(), b.failure()); } },
                { { "page", "1" }, { "pagecount", "6" } } },
            { { "getNewRegPop", "new_reg_pop", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getNewRegPop(b.success(), b.login(), b.failure()); } } },
            { { "getIosVipCouponPop", "ios_vip_coupon_pop", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getIosVipCouponPop(b.success(), b.login(), b.failure()); } } },
            { { "getUserRecall", "userrecall_vip_mt", { "mt_v2" }, true, plain, false, W::Forward,
                  [](const Blocks& b) { TaskApi::getUserRecall(b.success(), b.failure()); } },
                { { "mt_v2", "1" } } },
            { { "getUserRecallResource", "userrecall_receive", { "mt_record_id" }, true, plain, false, W::Forward,
                  [](const Blocks& b) { TaskApi::getUserRecallResource("r-77", b.success(), b.failure()); } },
                { { "mt_record_id", "r-77" } } },
            // Not checked by the facade: an empty code goes out empty.
            { { "userExchangeGiftCode", "user_exchange_gift_code", { "code_v" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::userExchangeGiftCode("", b.success(), b.login(), b.failure()); } },
                { { "code_v", "" } } },
            { { "getUserGiftCodeRecord", "user_gift_code_record", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getUserGiftCodeRecord(b.success(), b.login(), b.failure()); } } },
            { { "getStrategyNewsList", "strategy_newslist", { "page", "pagecount" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getStrategyNewsList(2, 8, b.success(), b.login(), b.failure()); } },
                { { "page", "2" }, { "pagecount", "8" } } },
            { { "getStrategyInfo", "strategy_info", { "news_id" }, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getStrategyInfo("n9", b.success(), b.login(), b.failure()); } },
                { { "news_id", "n9" } } },
            { { "getUserInvitePage", "user_invite_page", {}, true, login, true, W::Forward,
                  [](const Blocks& b) { TaskApi::getUserInvitePage(b.success(), b.login(), b.failure()); } } },
        };
    }
};

// Runs the whole table logged out. A row that needs a user would not fit here, since the expected
// values, such as uid "0", assume there is none.
TEST_F(TaskApiTableTest, EveryMethodSendsItsActionKeysAndValues)
{
    // The vector returned by table() lives until the loop ends, so the reference to each row stays
    // valid.
    for (auto& row : table())
        checkTaskRow(row);
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

// The table marks getTrialPlayList as sent without the user fields, which holds while logged out.
// Here a user is logged in and the same call has to carry uid, token and is_special just as
// getMyTrialPlayList does, whose row does ask for them.
TEST_F(TaskApiTableTest, LoggedInTrialListSendsTheUserLikeTheOthers)
{
    // The first three arguments come back below as uid "9", token "tok" and is_special "1".
    logIn(9, "tok", 1, "");
    for (auto& row : table()) {
        // Rows are picked by method name and not by position, so the table may be reordered, but a
        // row renamed there must be renamed here too.
        if (row.row.method != "getTrialPlayList" && row.row.method != "getMyTrialPlayList")
            continue;
        SCOPED_TRACE(row.row.method);
        Outcome outcome;
        auto request = send(row.row.action, row.row.call, outcome);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->value("uid"), "9");
        EXPECT_EQ(request->value("token"), "tok");
        EXPECT_EQ(request->value("is_special"), "1");
    }
}

// Each case logs a user in, answers no_login and counts the blocks. With cleared set, one login,
// no success and no stored user are expected; without it, no login, one success and the user still
// stored.
TEST_F(TaskApiTableTest, NoLoginClearsTheUserOnlyOnTheLoginTransport)
{
    // The returning-user calls have no login path: the reply reaches success, the user stays.
    struct Case {
        // Looked up among the table's method names, so it must be spelled as it is there.
        const char* method;
        // True where the reply must reach the login block and drop the stored user.
        bool cleared;
    };
    // The first three rows use the plain post, the last one the login transport.
    const Case cases[] = { { "getUserRecall", false }, { "getUserRecallResource", false }, { "getTrialPlayList", false },
        { "getIosVipCouponPop", true } };
    // Kept in a local because the iterators below point into it; calling table() once for begin
    // and once for end would give iterators of two different vectors.
    auto rows = table();
    for (auto& c : cases) {
        SCOPED_TRACE(c.method);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const TaskRow& r) { return r.row.method == c.method; });
        // The row is dereferenced from here on, which the end iterator does not allow.
        ASSERT_NE(row, rows.end());
        // Done inside the loop, since a case that clears the user would leave the next one without
        // any.
        logIn(9, "tok", 0, "");
        // Holds for this one send and is taken back right after it, before the expectations are
        // checked.
        overrideAction(row->row.action, R"({"state":"no_login","msg":"","data":null})");
        Outcome outcome;
        send(row->row.action, row->row.call, outcome);
        restoreAction(row->row.action);
        EXPECT_EQ(outcome.logins, c.cleared ? 1 : 0);
        EXPECT_EQ(outcome.successes, c.cleared ? 0 : 1);
        // Comparing the null test with the flag covers both outcomes in one line: no user where
        // cleared is true, a user where it is false.
        EXPECT_EQ(TempData::getuserdata() == nullptr, c.cleared);
    }
}

// A default-built Fnd::Str is absent text, which is not the same as the empty string in the
// gift-code row: there the key goes out with an empty value, here ttids is missing while tid is
// still sent.
TEST_F(TaskApiTableTest, AbsentTextLeavesOutOnlyItsOwnKey)
{
    Outcome outcome;
    auto request = send("trial_receive_reward",
        [](const Blocks& b) { TaskApi::getTrialPlayPrize(12, Fnd::Str(), b.success(), b.login(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    // The whole set is compared, so a surplus key fails the test as much as a missing one.
    EXPECT_EQ(ownKeys(*request), std::set<std::string> { "tid" });
    EXPECT_EQ(request->value("tid"), "12");
}

// Passes null for all three blocks. With no block there is no Outcome to look at, so the test
// reads the request recorded by the server.
TEST_F(TaskApiTableTest, CallWithoutBlocksStillSends)
{
    sendWithoutBlocks([] { TaskApi::getTaskPrize(3, nullptr, nullptr, nullptr); });
    auto sent = actionRequests("community_task_reward");
    // Fatal, because the next line indexes the first request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("tid"), "3");
}

}
