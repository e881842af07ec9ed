/*
 * Each test drives the sandbox server that the fixture starts, sending requests through the
 * protocol and calling AccountActions on the same server to plant or read state. The first tests
 * settle which uid and token pairs count as a live session and what ends one. The last three
 * restart the server on a database file in a temporary folder, to see what a restart keeps and
 * what it makes anew. They stop the server before they copy, read or remove those files, and new
 * steps should keep that order.
 */
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/AccountActions.h"
#include "sandbox/PrivateFolder.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/OwnerOnly.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Sandbox::AccountActions;
using SandboxTesting::AccountSession;

class AccountSessionTest : public SandboxTesting::AccountFixture { };

TEST_F(AccountSessionTest, EveryBuiltInActionAnswersNoLoginToAStaleSession)
{
    // Two live sessions are needed so that a token can be valid and still belong to the wrong uid.
    auto demo = login("demo001", "demo123");
    auto other = login("demo002", "demo456");
    // Actions of several facades, answered by real handlers or by plain shapes.
    const char* actions[] = { "get_userinfo", "get_extend_list", "user_nick_apply", "get_version", "get_code" };
    // Only uid "0" with an empty token is logged out. The last two rows each match it in one field
    // alone, and both must count as stale.
    const std::pair<std::string, std::string> stale[] = {
        { "10001", "forged-token" },
        { "10001", other.token }, // a live token of another user
        { "10001", "" },
        { "0", demo.token },
    };
    for (const char* action : actions) {
        SCOPED_TRACE(action);
        for (auto& [uid, token] : stale) {
            SCOPED_TRACE(uid + " " + token);
            EXPECT_ACCOUNT_REPLY(callWith(action, {}, uid, token), "no_login", "登录已失效，请重新登录");
        }
        // The fields are empty, so an action may still refuse for another reason; only "no_login"
        // is ruled out. It also shows that demo's session outlived the stale requests made with
        // its uid and its token.
        EXPECT_NE(call(action, {}, &demo)["state"].text(), "no_login");
    }
    // Logged out requests pass to the action.
    EXPECT_EQ(call("get_extend_list", {})["state"].text(), "ok");
    // This request has no uid or token at all, and it must pass just as "0" with an empty token
    // does.
    EXPECT_EQ(callBare("get_version", {})["state"].text(), "ok");
}

TEST_F(AccountSessionTest, HandlersATestAddsAnswerAsTheTestSays)
{
    // The added handler takes the place of the built-in one of that name. Nobody logged in as 31,
    // so the "ok" shows that the session check belongs to the built-in action and does not run
    // ahead of an added handler.
    server.handlers().add("get_userinfo", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"uid":31})"); });
    EXPECT_EQ(callWith("get_userinfo", {}, "31", "handed-over")["state"].text(), "ok");
}

TEST_F(AccountSessionTest, AddedSessionIsLiveForItsUidOnly)
{
    // This plants a session without a password. The token is chosen by the caller, while the auth
    // text is returned and serves "auto_login", which is sent no token.
    auto auth = AccountActions::addSession(server, 10001, "tok-42");
    EXPECT_EQ(auth.size(), 32u);
    EXPECT_EQ(callWith("get_userinfo", {}, "10001", "tok-42")["data"]["username"].text(), "demo001");
    EXPECT_EQ(callWith("get_userinfo", {}, "10002", "tok-42")["state"].text(), "no_login");
    EXPECT_EQ(callBare("auto_login", { { "uid", "10001" }, { "auth", auth } })["state"].text(), "ok");
    // A token names one session, so adding it again is refused even for another uid; otherwise
    // "tok-42" would stand for two users.
    EXPECT_THROW(AccountActions::addSession(server, 10002, "tok-42"), std::runtime_error);
}

TEST_F(AccountSessionTest, CancellationChecksThePasswordAndEndsEverySession)
{
    auto session = login("demo001", "demo123");
    // The same account is entered by its mobile number, which gives it a second session beside the
    // first.
    auto second = login("13800138001", "demo123");
    EXPECT_ACCOUNT_REPLY(call("user_shield", { { "pwd", "demo124" } }, &session), "error", "密码错误");
    EXPECT_FALSE(AccountActions::isCancelled(server, 10001));
    // A wrong password must leave everything as it was, so both sessions still count.
    EXPECT_EQ(AccountActions::sessionCount(server, 10001), 2);

    EXPECT_ACCOUNT_REPLY(call("user_shield", { { "pwd", "demo123" } }, &session), "ok", "注销成功");
    EXPECT_TRUE(AccountActions::isCancelled(server, 10001));
    EXPECT_EQ(AccountActions::sessionCount(server, 10001), 0);
    // The second session did not send the cancellation and still ends with it, both its token here
    // and its auth in the next check.
    EXPECT_EQ(call("get_userinfo", {}, &second)["state"].text(), "no_login");
    EXPECT_ACCOUNT_REPLY(callBare("auto_login", { { "uid", "10001" }, { "auth", second.auth } }), "error", "登录已失效，请重新登录");
    EXPECT_ACCOUNT_REPLY(call("login", { { "username", "demo001" }, { "password", "demo123" } }), "error", "该账号已注销");
    // A cancelled account gives its number up.
    EXPECT_ACCOUNT_REPLY(call("login", { { "username", "13800138001" }, { "password", "demo123" } }), "error", "账号不存在");

    // The name stays taken; the number is free for a new account.
    EXPECT_ACCOUNT_REPLY(call("account_register", { { "username", "demo001" }, { "password", "demo123" } }), "error", "该用户名已被注册");
    auto code = requestCode("13800138001", "1");
    auto fresh = call("mobile_register", { { "mobile", "13800138001" }, { "code", code }, { "password", "demo123" } });
    ASSERT_EQ(fresh["state"].text(), "ok") << fresh.dump();
    // The freed number must lead to a new uid, and the login below must find that account and not
    // the cancelled 10001.
    EXPECT_NE(fresh["data"]["uid"].intValue(), 10001);
    EXPECT_EQ(login("13800138001", "demo123").uid, fresh["data"]["uid"].intValue());
}

TEST_F(AccountSessionTest, DatabaseFileKeepsAccountsAndSessionsAcrossRestarts)
{
    // The process id keeps test runs at the same time apart, and the removal clears what an
    // earlier process with the same id left.
    auto folder = std::filesystem::temp_directory_path() / ("zentho-account-db-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Neither the folder nor "demo" exists yet, so the start has to create the whole path.
    auto file = folder / "demo" / "sandbox.db";
    Sandbox::Server::Options options;
    options.databaseFile = file;
    start(options);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto registered = call("account_register", { { "username", "keeper01" }, { "password", "secret12" } });
    auto session = sessionOf(registered);

    server.stop();
    EXPECT_TRUE(std::filesystem::exists(file));
    start(options);
    // The token was issued before the restart, so sessions must be in the file as well as
    // accounts.
    EXPECT_EQ(call("get_userinfo", {}, &session)["data"]["username"].text(), "keeper01");
    EXPECT_EQ(login("keeper01", "secret12").uid, session.uid);

    // Without the option every start begins from the catalogue.
    start();
    EXPECT_FALSE(AccountActions::uidOf(server, "keeper01"));
    server.stop();
    std::filesystem::remove_all(folder);
}

TEST_F(AccountSessionTest, KeptDatabaseMadeFromAnotherCatalogueIsMadeAnew)
{
    auto folder = std::filesystem::temp_directory_path() / ("zentho-catalogue-db-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    auto file = folder / "sandbox.db";
    Sandbox::Server::Options options;
    options.databaseFile = file;
    start(options);
    server.stop();
    // Two catalogues with the same rows under different names, as an update of the sample data.
    std::filesystem::copy_file(file, folder / "first.db");
    // Both copies are taken while the server is stopped and have equal contents, so only the file
    // name can tell the two catalogues apart.
    std::filesystem::copy_file(file, folder / "second.db");

    options.templateDatabase = folder / "first.db";
    start(options);
    ASSERT_EQ(call("account_register", { { "username", "keeper02" }, { "password", "secret12" } })["state"].text(), "ok");
    server.stop();
    // The catalogue is the same as at the last start, so the kept database is used again and
    // keeper02 is still there.
    start(options);
    EXPECT_TRUE(AccountActions::uidOf(server, "keeper02"));
    server.stop();

    options.templateDatabase = folder / "second.db";
    // The catalogue's name now differs from the stamp, so the database is made anew and the
    // registered account goes with the old one.
    start(options);
    EXPECT_FALSE(AccountActions::uidOf(server, "keeper02"));
    server.stop();
    std::ifstream stamp(folder / "sandbox.db.catalogue");
    // The stamp holds the file name alone, without its folder.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stamp), {}), "second.db");
    std::filesystem::remove_all(folder);
}

// The kept database and the stamp naming its catalogue are the owner's alone, a stamp an
// earlier start left open to others included.
TEST_F(AccountSessionTest, KeptDatabaseAndItsStampAreTheOwnersAlone)
{
    const auto folder = Sandbox::PrivateFolder::makeUnique(std::filesystem::temp_directory_path(), "zentho-kept-db-");
    Sandbox::Server::Options options;
    options.databaseFile = folder / "sandbox.db";
    start(options);
    server.stop();
    // Comparing the count as well keeps the check from passing on a folder where nothing was
    // written.
    EXPECT_EQ(TestSupport::expectOwnerOnly(folder), 2);

    // The rights are added to the existing ones, so the owner can still write the stamp. Opening
    // an existing file for writing does not narrow its mode, so the next start has to do that
    // itself.
    std::filesystem::permissions(folder / "sandbox.db.catalogue", std::filesystem::perms::others_read | std::filesystem::perms::group_read,
        std::filesystem::perm_options::add);
    start(options);
    server.stop();
    EXPECT_EQ(TestSupport::expectOwnerOnly(folder), 2);
    std::filesystem::remove_all(folder);
}

}
