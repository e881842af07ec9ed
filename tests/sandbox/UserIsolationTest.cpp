// Requests that name another user, by a uid without a token or by another user's token, reach
// nothing of that user through any action the sandbox implements.
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "tests/sandbox/AccountFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using SandboxTesting::AccountFields;

class UserIsolationTest : public SandboxTesting::AccountFixture {
protected:
    // The other user's messages, one with a rebate code, beside the returning-user gift, saved
    // bank card and account the sample data gives demo002.
    void addOtherUsersMessages()
    {
        server.withDatabase([](Sandbox::Database& database) {
            database.execute("INSERT INTO messages (uid, message_type, msgtitle, msgcontent, logtime) VALUES "
                             "(10002, 1, 'other-kefu', 'other rebate code RB-7781', 100), "
                             "(10002, 3, 'other-news', 'other game news', 100);"
                             "UPDATE user_recall SET content = 'other-recall' WHERE uid = 10002;");
        });
    }

    // The actions with a handler of their own; stand-ins answer a fixed shape and read no user.
    std::vector<std::string> realActions()
    {
        std::vector<std::string> actions;
        for (auto& action : server.handlers().actions()) {
            if (!server.handlers().isStandIn(action))
                actions.push_back(action);
        }
        return actions;
    }
};

TEST_F(UserIsolationTest, NoActionServesOrChangesAnotherUsersData)
{
    addOtherUsersMessages();
    auto own = login("demo001", "demo123");
    auto actions = realActions();
    for (const char* action : { "msg_kefumsg", "msg_gamechange", "userrecall_vip_mt", "userrecall_receive", "get_userinfo" })
        ASSERT_NE(std::find(actions.begin(), actions.end(), action), actions.end()) << action;

    // Fields that name the other user's records, for any action that takes them.
    const AccountFields fields { { "mt_record_id", "MT2001" }, { "id", "0" }, { "logtime", "0" }, { "bank_id", "1" },
        { "gameid", "101" }, { "cardid", "1001" }, { "coupon_id", "2001" }, { "cid", "3110" }, { "content", "5aW955qE" },
        { "type", "1" }, { "page", "1" }, { "pagecount", "12" }, { "game_type", "3" }, { "udid", "u-1" }, { "paytype", "2" },
        { "amount", "10" }, { "currency_code", "CNY" }, { "auth", own.auth } };
    const char* traces[] = { "other-", "RB-7781", "demo002", "13800138002", "MT2001", "6222020200112233445" };

    for (const auto& action : actions) {
        SCOPED_TRACE(action);
        auto bare = fields;
        bare["uid"] = "10002";
        for (int asked = 0; asked < 2; ++asked) {
            SCOPED_TRACE(asked == 0 ? "the other uid without a token" : "the other uid with this user's token");
            const std::int64_t before = changeCount();
            Fnd::Json reply = asked == 0 ? callBare(action, bare) : callWith(action, fields, "10002", own.token);
            const std::string text = reply.dump();
            // The re-login proves its uid with "auth" and refuses this one; every other action
            // asks for a login.
            if (action == "auto_login")
                EXPECT_EQ(reply["state"].text(), "error") << text;
            else
                EXPECT_ACCOUNT_REPLY(reply, "no_login", "登录已失效，请重新登录");
            for (const char* trace : traces)
                EXPECT_EQ(text.find(trace), std::string::npos) << trace << " in " << text;
            EXPECT_EQ(changeCount(), before);
        }
    }

    // The other user still has the gift and the messages.
    auto other = login("demo002", "demo456");
    EXPECT_EQ(call("userrecall_vip_mt", { { "mt_v2", "1" } }, &other)["data"]["mt_record_id"].text(), "MT2001");
    EXPECT_NE(call("msg_kefumsg", { { "id", "0" } }, &other).dump().find("RB-7781"), std::string::npos);
}

TEST_F(UserIsolationTest, UserActionsServeOnlyTheSessionsOwnUser)
{
    addOtherUsersMessages();
    auto own = login("demo001", "demo123");
    auto other = login("demo002", "demo456");

    // The messages of the session's user and those to everyone, never another user's.
    auto mine = call("msg_kefumsg", { { "id", "0" } }, &own);
    ASSERT_EQ(mine["state"].text(), "ok") << mine.dump();
    EXPECT_EQ(mine.dump().find("RB-7781"), std::string::npos);
    auto news = call("msg_gamechange", { { "logtime", "0" } }, &own);
    ASSERT_EQ(news["state"].text(), "ok") << news.dump();
    EXPECT_EQ(news.dump().find("other-news"), std::string::npos);
    EXPECT_NE(call("msg_gamechange", { { "logtime", "0" } }, &other).dump().find("other-news"), std::string::npos);

    // The gift is the other user's to see and claim, once.
    EXPECT_EQ(call("userrecall_vip_mt", { { "mt_v2", "1" } }, &own)["data"]["type_id"].text(), "0");
    EXPECT_ACCOUNT_REPLY(call("userrecall_receive", { { "mt_record_id", "MT2001" } }, &own), "error", "礼包已领取");
    EXPECT_ACCOUNT_REPLY(call("userrecall_receive", { { "mt_record_id", "MT2001" } }, &other), "ok", "领取成功");
    EXPECT_ACCOUNT_REPLY(call("userrecall_receive", { { "mt_record_id", "MT2001" } }, &other), "error", "礼包已领取");

    // Logged out, they ask for a login.
    for (const char* action : { "msg_kefumsg", "msg_gamechange", "userrecall_vip_mt", "userrecall_receive" }) {
        SCOPED_TRACE(action);
        EXPECT_ACCOUNT_REPLY(call(action, {}), "no_login", "登录已失效，请重新登录");
    }
}

}
