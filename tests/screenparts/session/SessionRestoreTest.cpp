/*
 * Checks how a stored login survives a restart: which row is tried, what auto_login sends, and
 * what the user, the rows and the broadcasts look like after success, refusal or a lost
 * connection. A typical test registers a user, restarts the client on the same data, changes the
 * server's account where needed and calls loadHome, which starts the restore. Changes to an
 * account have to come before loadHome, because that call also waits for the replies. Request
 * counts span the whole test, while the broadcast list starts again with each restart.
 */
#include "screenparts/session/UserHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "sandbox/Reply.h"
#include "tests/screenparts/session/SessionFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

namespace SessionTests {

using Strings = std::vector<std::string>;

class SessionRestore : public SessionFixture { };

TEST_F(SessionRestore, RegisteredUserIsLoggedInAgainAfterARestart)
{
    // The account book's first user gets uid 1001 and "token-1", and both the stored row and the
    // first get_userinfo are checked against that record.
    auto user = registerAndLogIn("alice");
    ASSERT_TRUE(user);
    auto registered = accounts.account("alice");

    // The after-login sequence: current user, row, typed name, refresh, "login".
    EXPECT_EQ(TempData::getuserdata(), user);
    EXPECT_EQ(user->autologin, 1);
    auto rows = userRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["username"], "alice");
    EXPECT_EQ(rows[0]["auth"], registered.auth);
    EXPECT_EQ(rows[0]["autologin"], "1");
    EXPECT_EQ(rows[0]["uid"], std::to_string(registered.uid));
    EXPECT_EQ(accRows(), Strings { "alice" });
    ASSERT_EQ(count("get_userinfo"), 1);
    EXPECT_EQ(actionRequests("get_userinfo")[0].decoded->value("token"), registered.token);
    EXPECT_EQ((Strings { "login", "UserInfoUpdateNotification", "UserVipInfoUpdateNotification" }), posted);

    accounts.update("alice", [](AccountBook::Account& account) {
        // The value types are mixed on purpose to exercise conversion: the number 25 has to be
        // read back as the text "25", and the text "3" as the integer 3.
        account.info = Fnd::Json::object({ { "mobile", "13800000000" }, { "pingtaibi", 25 }, { "vip_level", "3" } });
    });
    restartClient();
    EXPECT_FALSE(TempData::getuserdata());
    loadHome();

    auto autoLogins = actionRequests("auto_login");
    ASSERT_EQ(autoLogins.size(), 1u);
    EXPECT_EQ(autoLogins[0].decoded->value("uid"), std::to_string(registered.uid));
    EXPECT_EQ(autoLogins[0].decoded->value("auth"), registered.auth);

    auto live = TempData::getuserdata();
    ASSERT_TRUE(live);
    auto renewed = accounts.account("alice");
    // The re-login replaces "token-1" with "token-2", so the live user, the row and the last
    // refresh must all carry the new one.
    EXPECT_NE(renewed.token, registered.token);
    EXPECT_EQ(live->token.utf8(), renewed.token);
    EXPECT_EQ(live->mobile.utf8(), "13800000000");
    EXPECT_EQ(live->pingtaibi.utf8(), "25");
    EXPECT_EQ(live->vip_level, 3);
    EXPECT_EQ(posted.front(), "login");
    // The stored row now holds the new token; the next start tries with it.
    EXPECT_EQ(userRows()[0]["token"], renewed.token);
    EXPECT_EQ(actionRequests("get_userinfo").back().decoded->value("token"), renewed.token);
    EXPECT_GE(count("ios_personal_pop"), 1);
    TestSupport::expectRealFlow(server);
}

TEST_F(SessionRestore, StartWithoutALiveRowStaysLoggedOutAndAsksThePersonalEditionOnce)
{
    // Empty table.
    loadHome();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(count("auto_login"), 0);
    EXPECT_EQ(count("ios_personal_pop"), 1);

    // A row written by a logout (autologin 0).
    registerAndLogIn("bob");
    // Ending the session leaves bob's row in the table with autologin 0, so the next start finds a
    // row but must not use it.
    UserHelper::endSession();
    restartClient();
    loadHome();
    EXPECT_FALSE(TempData::getuserdata());
    // The request log covers both starts, so zero means neither the empty table nor the logged-out
    // row led to an auto_login.
    EXPECT_EQ(count("auto_login"), 0);
    EXPECT_EQ(posted, Strings { "UserVipInfoUpdateNotification" });
}

// A refusal clears the user and posts "loginOut", yet the row stays unchanged, so a later start
// sends the same uid and auth again.
TEST_F(SessionRestore, RefusedAutoLoginLogsOutButKeepsTheRowForTheNextStart)
{
    registerAndLogIn("carol");
    auto before = userRows();
    restartClient();
    // The row still holds "auth-1001" while the server now expects "revoked", so no account
    // matches and auto_login answers with an error.
    accounts.update("carol", [](AccountBook::Account& account) { account.auth = "revoked"; });
    loadHome();

    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ((Strings { "loginOut", "UserVipInfoUpdateNotification" }), posted);
    EXPECT_EQ(userRows(), before);

    restartClient();
    loadHome();
    auto autoLogins = actionRequests("auto_login");
    // One request comes from each of the two starts, since the server's log is kept across
    // restarts.
    ASSERT_EQ(autoLogins.size(), 2u);
    EXPECT_EQ(autoLogins[1].decoded->value("uid"), autoLogins[0].decoded->value("uid"));
    EXPECT_EQ(autoLogins[1].decoded->value("auth"), autoLogins[0].decoded->value("auth"));
}

// Unlike a refusal, a closed connection posts neither "loginOut" nor the VIP update; the user is
// cleared and the row is kept as it was.
TEST_F(SessionRestore, AutoLoginTransportFailureClearsTheUserAndPostsNothing)
{
    registerAndLogIn("dave");
    auto before = userRows();
    restartClient();
    TestSupport::putReply(server, "auto_login", TestSupport::ReplyKind::Closed, -1);
    loadHome();

    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(userRows(), before);
}

TEST_F(SessionRestore, AutoLoginReplyUnderAnotherNameUpdatesTheRestoredRow)
{
    registerAndLogIn("erin");
    accounts.update("erin", [](AccountBook::Account& account) { account.renamedTo = "erin_new"; });
    restartClient();
    loadHome();

    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->username.utf8(), "erin_new");
    auto rows = userRows();
    ASSERT_EQ(rows.size(), 1u);
    // The live user takes the new name from the reply, but the row keeps the name it was restored
    // under. Keying it by "erin_new" would leave two rows for one account.
    EXPECT_EQ(rows[0]["username"], "erin");
    EXPECT_EQ(rows[0]["token"], accounts.account("erin").token);
}

TEST_F(SessionRestore, NewestRowIsTheSessionAndATypedNameKeysTheRowWhenAsked)
{
    registerAndLogIn("frank");
    // Moves the clock on so that the two rows get different dates; with equal dates "newest" would
    // not be defined. Grace, with uid 1002, is then the one expected in auto_login.
    Fnd::Clock::main().setWallTime(Fnd::Clock::main().wallTime() + 5);
    registerAndLogIn("grace");
    restartClient();
    // A new process's clock: later than every row.
    Fnd::Clock::main().setWallTime(Fnd::Clock::main().wallTime() + 10);
    loadHome();
    ASSERT_EQ(count("auto_login"), 1);
    EXPECT_EQ(actionRequests("auto_login")[0].decoded->value("uid"), std::to_string(accounts.account("grace").uid));

    // The user-name registration keys the row by the typed name instead of the reply's.
    Fnd::Clock::main().setWallTime(Fnd::Clock::main().wallTime() + 1);
    auto data = Fnd::Json::object({ { "uid", 77 }, { "username", "Hank" }, { "auth", "a77" }, { "token", "t77" } });
    // The reply says "Hank" and the typed name is "hank". The third argument makes the typed form
    // the key of the row, while uid 77 still comes from the reply.
    UserHelper::loginSucceeded(data, Fnd::Str("hank"), Fnd::Str("hank"));
    settle();
    auto rows = userRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["username"], "hank");
    EXPECT_EQ(rows[0]["uid"], "77");
    EXPECT_EQ(accRows().front(), "hank");
}

TEST_F(SessionRestore, EndSessionStopsTheNextAutoLoginAndKeepsTheUid)
{
    registerAndLogIn("ivy");
    auto uid = std::to_string(accounts.account("ivy").uid);
    // Drops the broadcasts of the registration, so the check below sees just what endSession
    // posts.
    posted.clear();
    UserHelper::endSession();

    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(posted, Strings { "loginOut" });
    auto rows = userRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["username"], "ivy");
    // Logging out does not delete the row: it switches autologin off and blanks auth and token,
    // while the name, the uid and the remembered account name stay.
    EXPECT_EQ(rows[0]["autologin"], "0");
    EXPECT_EQ(rows[0]["auth"], "");
    EXPECT_EQ(rows[0]["token"], "");
    EXPECT_EQ(rows[0]["uid"], uid);
    EXPECT_EQ(accRows(), Strings { "ivy" });
}

}
