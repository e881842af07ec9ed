/*
 * Drives the account actions with requests to a running sandbox server and checks the replies, the
 * stored rows and the codes issued. Requests go out through the fixture's call or callBare and
 * come back as parsed JSON; where a reply isn't enough, a test asks AccountActions or the database
 * behind the server. A session travels as an AccountSession, made by login or sessionOf, and its
 * address passed to call makes the request run as that user. Order matters inside a test: codes
 * get used up, numbers become bound and failed attempts are counted.
 */
#include "sandbox/Database.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

using Sandbox::AccountActions;
using SandboxTesting::AccountFields;
using SandboxTesting::AccountSession;

// Adds nothing to the fixture; it gives these tests a suite name of their own while they share
// call, login, requestCode and the server.
class AccountActionsTest : public SandboxTesting::AccountFixture { };

// Takes one account through registration, a password login and a credential login. The uid has to
// stay the same throughout, while each of these opens a session with a new token.
TEST_F(AccountActionsTest, RegisteredUserLogsInLogsInAgainWithItsCredentialAndReadsItsRecord)
{
    auto registered = call("account_register", { { "username", "newplayer1" }, { "password", "secret12" } });
    ASSERT_EQ(registered["state"].text(), "ok") << registered.dump();
    auto first = sessionOf(registered);
    // New uids have to lie above 10002, clear of the accounts that exist from the start, such as
    // demo001 with 10001.
    EXPECT_GT(first.uid, 10002);
    EXPECT_EQ(registered["data"]["username"].text(), "newplayer1");
    EXPECT_EQ(first.token.size(), 32u);
    EXPECT_EQ(first.auth.size(), 32u);
    EXPECT_EQ(AccountActions::uidOf(server, "newplayer1"), first.uid);

    // Nothing stored in clear: the password is a salted hash, tokens and credentials digests.
    server.withDatabase([&](Sandbox::Database& database) {
        // at(0) throws when the uid has no row, so a user that was never stored fails the test
        // here instead of passing the checks below.
        auto user = database.query("SELECT password_hash FROM users WHERE uid = ?", { std::int64_t(first.uid) });
        auto hash = Sandbox::Database::text(user.at(0), "password_hash");
        // rfind with start 0 can match only at the very beginning, so 0 means the hash has this
        // prefix and npos that it doesn't.
        EXPECT_EQ(hash.rfind("pbkdf2-sha256$", 0), 0u);
        EXPECT_EQ(hash.find("secret12"), std::string::npos);
        // Looks the raw token and credential up in the columns meant for their digests. Were
        // either kept as it was sent, the session's row would come back and the result would not
        // be empty.
        EXPECT_TRUE(database.query("SELECT 1 FROM sessions WHERE token_hash = ? OR auth_hash = ?", { first.token, first.auth }).empty());
    });

    // A later login leaves the first session in place: first.auth is still accepted by auto_login
    // below.
    auto second = login("newplayer1", "secret12");
    EXPECT_EQ(second.uid, first.uid);
    EXPECT_NE(second.token, first.token);
    EXPECT_NE(second.auth, first.auth);

    // Logged out, auto_login sends its own uid without session fields.
    auto again = callBare("auto_login", { { "uid", std::to_string(first.uid) }, { "auth", first.auth } });
    ASSERT_EQ(again["state"].text(), "ok") << again.dump();
    auto third = sessionOf(again);
    EXPECT_EQ(third.uid, first.uid);
    EXPECT_NE(third.token, second.token);
    // Registration, password login and credential login opened a session each and none replaced
    // another: 1 + 1 + 1 = 3.
    EXPECT_EQ(AccountActions::sessionCount(server, first.uid), 3);

    auto info = call("get_userinfo", {}, &third);
    ASSERT_EQ(info["state"].text(), "ok") << info.dump();
    const auto& data = info["data"];
    EXPECT_EQ(data["uid"].intValue(), first.uid);
    EXPECT_EQ(data["username"].text(), "newplayer1");
    EXPECT_EQ(data["tgid"].text(), "1001");
    EXPECT_EQ(data["pingtaibi"].text(), "0.00");
    // The credential is handed out when a session opens; reading the record must not repeat it.
    EXPECT_FALSE(data.contains("auth"));
    // Just the presence of these keys is checked, not their values; the streamed key tells which
    // one is absent.
    for (const char* key : { "mobile", "idcard", "real_name", "user_nickname", "user_icon", "act_num", "user_level", "integral",
             "chongzhi", "vip_show_2", "vip_level", "invite_type" })
        EXPECT_TRUE(data.contains(key)) << key;
}

// The user's coins come with two decimals in every reply that carries them, however they are
// kept.
TEST_F(AccountActionsTest, TheBalanceComesWithTwoDecimals)
{
    auto demo = login("demo002", "demo456");
    // Pairs of the stored text and the text expected in a reply. "88.5" is padded with a zero, "0"
    // gains the point and both decimals, and "12.345" is rounded to 12.35, not cut to 12.34.
    const std::pair<const char*, const char*> cases[] = { { "88.5", "88.50" }, { "0", "0.00" }, { "1000", "1000.00" },
        { "118.50", "118.50" }, { "12.345", "12.35" } };
    for (auto [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        // Writes past the actions, straight into the row, while the session stays open. A balance
        // remembered from the login would show the amount of the previous case in the next
        // request.
        server.withDatabase([&](Sandbox::Database& database) {
            database.run("UPDATE users SET coins = ? WHERE uid = ?", { std::string(stored), std::int64_t(demo.uid) });
        });
        EXPECT_EQ(call("get_userinfo", {}, &demo)["data"]["pingtaibi"].text(), shown);
        // The login reply carries the balance as well. This opens a further session in each round,
        // and the one in demo has to stay usable for the next.
        EXPECT_EQ(call("login", { { "username", "demo002" }, { "password", "demo456" } })["data"]["pingtaibi"].text(), shown);
    }
}

// The username field of login takes a user name or a bound mobile number, and the reply gives the
// account's own user name even when the number was sent.
TEST_F(AccountActionsTest, DemoAccountsLogInByNameOrMobileNumber)
{
    auto byName = call("login", { { "username", "demo001" }, { "password", "demo123" } });
    ASSERT_EQ(byName["state"].text(), "ok") << byName.dump();
    EXPECT_EQ(byName["data"]["uid"].intValue(), 10001);
    EXPECT_EQ(byName["data"]["mobile"].text(), "13800138001");
    EXPECT_EQ(byName["data"]["pingtaibi"].text(), "1000.00");
    // An account that has not been certified sends the key with an empty text; demo002 below
    // already has a name.
    EXPECT_EQ(byName["data"]["real_name"].text(), "");

    auto byMobile = call("login", { { "username", "13800138002" }, { "password", "demo456" } });
    ASSERT_EQ(byMobile["state"].text(), "ok") << byMobile.dump();
    EXPECT_EQ(byMobile["data"]["username"].text(), "demo002");
    EXPECT_EQ(byMobile["data"]["real_name"].text(), "张三");
}

TEST_F(AccountActionsTest, RefusedLoginsAndRegistrationsSayWhy)
{
    // One refused request: the action, its two fields and the message that has to come back.
    struct Case {
        const char* action;
        AccountFields fields;
        const char* msg;
    };
    const Case cases[] = {
        { "login", { { "username", "demo001" }, { "password", "demo124" } }, "密码错误" },
        { "login", { { "username", "nobody01" }, { "password", "demo123" } }, "账号不存在" },
        { "login", { { "username", "" }, { "password", "demo123" } }, "请输入用户名/手机号/Email" },
        { "login", { { "username", "demo001" }, { "password", "" } }, "请输入登录密码" },
        { "account_register", { { "username", "demo001" }, { "password", "secret12" } }, "该用户名已被注册" },
        { "account_register", { { "username", "Demo001@x.cn" }, { "password", "secret12" } }, "该用户名已被注册" },
        { "account_register", { { "username", "DEMO001" }, { "password", "secret12" } }, "请输入Email或小写字母开头6-18位用户名" },
        { "account_register", { { "username", "" }, { "password", "secret12" } }, "请输入用户名" },
        { "account_register", { { "username", "abcde" }, { "password", "secret12" } }, "请输入Email或小写字母开头6-18位用户名" },
        { "account_register", { { "username", "1abcdef" }, { "password", "secret12" } }, "请输入Email或小写字母开头6-18位用户名" },
        { "account_register", { { "username", "abcdefghijklmnopqrs" }, { "password", "secret12" } },
            "请输入Email或小写字母开头6-18位用户名" },
        { "account_register", { { "username", "abc def" }, { "password", "secret12" } }, "请输入Email或小写字母开头6-18位用户名" },
        { "account_register", { { "username", "player02" }, { "password", "12345" } }, "请输入6-18位登录密码" },
        { "account_register", { { "username", "player02" }, { "password", "1234567890123456789" } }, "请输入6-18位登录密码" },
    };
    // The e-mail form of a taken name, registered first.
    auto mail = call("account_register", { { "username", "demo001@x.cn" }, { "password", "secret12" } });
    ASSERT_EQ(mail["state"].text(), "ok") << mail.dump();
    for (auto& item : cases) {
        // The fields are sorted by key, so begin() is the password and rbegin() the user name: the
        // first case is traced as "login demo124/demo001".
        SCOPED_TRACE(std::string(item.action) + " " + item.fields.begin()->second + "/" + item.fields.rbegin()->second);
        EXPECT_ACCOUNT_REPLY(call(item.action, item.fields), "error", item.msg);
    }
    // The limits themselves pass.
    for (auto& [name, password] : { std::pair { "abcdef", "123456" }, std::pair { "abcdefghijklmnopqr", "123456789012345678" } })
        EXPECT_EQ(call("account_register", { { "username", name }, { "password", password } })["state"].text(), "ok") << name;
}

TEST_F(AccountActionsTest, AutoLoginNeedsTheCredentialOfThatUid)
{
    auto demo = login("demo001", "demo123");
    auto other = login("demo002", "demo456");
    // The first three pairs keep demo001's uid and vary the credential: an unknown one of the
    // usual 32 characters, one that is valid for another account, and none. The last two present
    // demo001's own credential under other uids. One message answers them all, so a reply doesn't
    // tell which half was wrong.
    const std::pair<std::string, std::string> refused[] = {
        { "10001", "0123456789abcdef0123456789abcdef" },
        { "10001", other.auth },
        { "10001", "" },
        { "99999", demo.auth },
        { "0", demo.auth },
    };
    for (auto& [uid, auth] : refused) {
        SCOPED_TRACE(uid + " " + auth);
        EXPECT_ACCOUNT_REPLY(callBare("auto_login", { { "uid", uid }, { "auth", auth } }), "error", "登录已失效，请重新登录");
    }
    // Comes last to show that the refusals, two of which carried this very credential, did not end
    // it.
    EXPECT_EQ(callBare("auto_login", { { "uid", "10001" }, { "auth", demo.auth } })["state"].text(), "ok");
}

// The kind sent as is_check decides which numbers get a code: 1 wants a number bound to no
// account, 2 a bound one, which must be the user's own when a session is sent, and 3 takes either.
// Another kind, such as 4, is refused.
TEST_F(AccountActionsTest, CodesFollowTheirCheckKind)
{
    auto demo2 = login("demo002", "demo456");
    struct Case {
        const char* mobile;
        const char* isCheck;
        bool withSession;
        const char* state;
        const char* msg;
    };
    // 13800138001 is bound to demo001, 13800138002 to demo002 and 13900000001 to nobody. With kind
    // 2, 13800138001 therefore passes logged out and fails as demo002. The malformed numbers have
    // ten digits, none, and eleven characters with a letter at the end.
    const Case cases[] = {
        { "13800138001", "1", false, "error", "该手机号已被绑定" },
        { "13900000001", "1", false, "ok", "发送成功" },
        { "13900000001", "2", false, "error", "该手机号未绑定账号" },
        { "13800138001", "2", false, "ok", "发送成功" },
        { "13800138001", "2", true, "error", "手机号与当前账号绑定的不一致" },
        { "13800138002", "2", true, "ok", "发送成功" },
        { "13800138001", "3", false, "ok", "发送成功" },
        { "13900000001", "3", false, "ok", "发送成功" },
        { "1390000000", "3", false, "error", "请输入正确的手机号" },
        { "", "3", false, "error", "请输入正确的手机号" },
        { "1390000000a", "3", false, "error", "请输入正确的手机号" },
        { "13900000001", "4", false, "error", "参数错误" },
    };
    for (auto& item : cases) {
        SCOPED_TRACE(std::string(item.mobile) + " is_check " + item.isCheck + (item.withSession ? " as demo002" : ""));
        // A number may hold a code from an earlier case, so a refusal is checked against the state
        // before it and not against "no code". 13900000001 gets a code with kind 1 in the second
        // case, and the refused kind 2 after it has to leave that code alone.
        auto before = AccountActions::lastCode(server, item.mobile);
        auto reply = call("get_code", { { "mobile", item.mobile }, { "is_check", item.isCheck } }, item.withSession ? &demo2 : nullptr);
        EXPECT_ACCOUNT_REPLY(reply, item.state, item.msg);
        auto after = AccountActions::lastCode(server, item.mobile);
        if (std::string(item.state) == "ok") {
            // Ends the test when there is no code, since the next lines read through the optional.
            ASSERT_TRUE(after);
            EXPECT_EQ(after->size(), 6u);
            // npos means no character other than a digit was found. With the length above this
            // makes six digits, and a leading zero counts as one of them.
            EXPECT_EQ(after->find_first_not_of("0123456789"), std::string::npos);
        } else {
            EXPECT_EQ(after, before) << "no code issued";
        }
    }
}

TEST_F(AccountActionsTest, IssuedCodeIsPrintedForTheUserWithTheNumberMasked)
{
    // The capture spans this one request, so the line has to be written by the time the reply is
    // back.
    testing::internal::CaptureStdout();
    call("get_code", { { "mobile", "13912345678" }, { "is_check", "3" } });
    auto printed = testing::internal::GetCapturedStdout();
    auto code = AccountActions::lastCode(server, "13912345678");
    ASSERT_TRUE(code);
    // The first three and last four digits stay: 13912345678 becomes 139****5678. The check after
    // this one makes sure the whole number isn't printed elsewhere in the same output.
    EXPECT_NE(printed.find("zentho-sandbox: code " + *code + " for 139****5678\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("13912345678"), std::string::npos);
}

TEST_F(AccountActionsTest, MobileRegistrationTakesOnlyTheNewestCodeOfItsKindOnce)
{
    const std::string mobile = "13900000002";
    // Two codes of the same kind for one number: the second takes the place of the first, which
    // must fail from then on.
    auto stale = requestCode(mobile, "1");
    auto code = requestCode(mobile, "1");
    // Makes a code that is sure to differ from the issued one: 000000, or 111111 if 000000 was
    // issued.
    auto wrong = code == "000000" ? std::string("111111") : std::string("000000");
    auto registerWith = [&](const std::string& used, const std::string& password = "secret12") {
        return call("mobile_register", { { "mobile", mobile }, { "code", used }, { "password", password } });
    };
    EXPECT_ACCOUNT_REPLY(registerWith(wrong), "error", "验证码错误");
    // The two codes may happen to be equal. Then stale is the valid code, and sending it would
    // register the number too early.
    if (stale != code)
        EXPECT_ACCOUNT_REPLY(registerWith(stale), "error", "验证码错误");
    EXPECT_ACCOUNT_REPLY(registerWith(""), "error", "请输入验证码");
    // The right code with a password that is too short must not use the code up, as the
    // registration below still needs it. The wrong codes sent before it are two at most, short of
    // the five that would end it.
    EXPECT_ACCOUNT_REPLY(registerWith(code, "12345"), "error", "请输入6-18位登录密码");

    auto registered = registerWith(code);
    ASSERT_EQ(registered["state"].text(), "ok") << registered.dump();
    EXPECT_EQ(registered["data"]["mobile"].text(), mobile);
    // The request names no user, so the server has to supply a name; which one is left open.
    auto name = registered["data"]["username"].text();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(login(mobile, "secret12").uid, registered["data"]["uid"].intValue());

    // The number is taken now; a code of another kind never registers.
    EXPECT_ACCOUNT_REPLY(registerWith(code), "error", "该手机号已注册");
    // This number is free and the code is the one issued for it, but with kind 3 where
    // registration wants kind 1. The reply is the same as for a wrong code.
    auto other = "13900000003";
    auto loginCode = requestCode(other, "3");
    EXPECT_ACCOUNT_REPLY(call("mobile_register", { { "mobile", other }, { "code", loginCode }, { "password", "secret12" } }), "error",
        "验证码错误");
}

TEST_F(AccountActionsTest, GuessingIsCutShortForCodesAndPasswords)
{
    // Five wrong codes use the code up: the right one no longer works, a new one does.
    const std::string mobile = "13900000006";
    auto code = requestCode(mobile, "3");
    auto wrong = code == "000000" ? std::string("111111") : std::string("000000");
    auto codeLogin = [&](const std::string& given) {
        return call("mobile_code_auto_login", { { "mobile", mobile }, { "code", given } });
    };
    // Each of the five gets the plain message, the last one included; nothing in the replies says
    // that the code is now used up.
    for (int i = 0; i < 5; ++i)
        EXPECT_ACCOUNT_REPLY(codeLogin(wrong), "error", "验证码错误");
    EXPECT_ACCOUNT_REPLY(codeLogin(code), "error", "验证码错误");
    // A new code comes with a count of its own, so the number itself is not shut out.
    EXPECT_EQ(codeLogin(requestCode(mobile, "3"))["state"].text(), "ok");

    // Four wrong passwords, then the right one, start the count again; five in a row lock
    // password logins to the account, the right password included; other accounts go on.
    auto passwordLogin = [&](const std::string& name, const std::string& password) {
        return call("login", { { "username", name }, { "password", password } });
    };
    // Four failures stay one short of the limit. If the success below did not clear them, the
    // first failure of the next loop would be the fifth and the second would already meet the lock
    // message.
    for (int i = 0; i < 4; ++i)
        EXPECT_ACCOUNT_REPLY(passwordLogin("demo001", "wrong-one"), "error", "密码错误");
    EXPECT_EQ(passwordLogin("demo001", "demo123")["state"].text(), "ok");
    // The fifth failure is still answered as a wrong password; the lock shows from the sixth
    // attempt on.
    for (int i = 0; i < 5; ++i)
        EXPECT_ACCOUNT_REPLY(passwordLogin("demo001", "wrong-one"), "error", "密码错误");
    EXPECT_ACCOUNT_REPLY(passwordLogin("demo001", "demo123"), "error", "密码错误次数过多，请稍后再试");
    // The lock belongs to the account and not to the name typed: demo001's mobile number leads to
    // the same account and is refused too.
    EXPECT_ACCOUNT_REPLY(passwordLogin("13800138001", "demo123"), "error", "密码错误次数过多，请稍后再试");
    EXPECT_EQ(passwordLogin("demo002", "demo456")["state"].text(), "ok");
}

TEST_F(AccountActionsTest, CodeLoginRegistersANewNumberOnceAndLogsInABoundOne)
{
    // Asks for a new code of kind 3 in each call, so that it can be used repeatedly for the same
    // number.
    auto codeLogin = [&](const std::string& mobile) {
        auto code = requestCode(mobile, "3");
        return call("mobile_code_auto_login", { { "mobile", mobile }, { "code", code } });
    };
    // Nobody has this number yet, so the login creates the account. The second login has to find
    // it by the number and return the same uid instead of making another.
    auto first = codeLogin("13900000004");
    ASSERT_EQ(first["state"].text(), "ok") << first.dump();
    auto uid = first["data"]["uid"].intValue();
    EXPECT_EQ(first["data"]["mobile"].text(), "13900000004");
    EXPECT_FALSE(first["data"]["token"].text().empty());
    auto again = codeLogin("13900000004");
    EXPECT_EQ(again["data"]["uid"].intValue(), uid);
    EXPECT_EQ(codeLogin("13800138001")["data"]["uid"].intValue(), 10001);

    // The wrong code is again chosen to differ from the issued one: 123456, or 654321 if 123456
    // was issued.
    auto code = requestCode("13900000005", "3");
    EXPECT_ACCOUNT_REPLY(call("mobile_code_auto_login", { { "mobile", "13900000005" }, { "code", code == "123456" ? "654321" : "123456" } }),
        "error", "验证码错误");
    EXPECT_ACCOUNT_REPLY(call("mobile_code_auto_login", { { "mobile", "13900000005" }, { "code", "" } }), "error", "请输入验证码");
    // An account made by a code has no password to log in with.
    auto account = AccountActions::account(server, uid);
    // Stops before the optional is read when the uid from the reply has no account.
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->hasPassword);
    // An account without a password answers like one given a wrong password, so the reply doesn't
    // give the difference away.
    EXPECT_ACCOUNT_REPLY(call("login", { { "username", "13900000004" }, { "password", "anything" } }), "error", "密码错误");
}

TEST_F(AccountActionsTest, PasswordResetByCodeAndChangeInSession)
{
    // Reset without a session, by the bound number.
    auto resetCode = requestCode("13800138001", "2");
    // Neither this refusal nor the next may use resetCode up, because the reset that succeeds
    // afterwards sends the same code.
    EXPECT_ACCOUNT_REPLY(call("get_pwd", { { "mobile", "13900000009" }, { "code", resetCode }, { "password", "newpass1" } }), "error",
        "该手机号未绑定账号");
    // "short" has five characters, one below the least allowed.
    EXPECT_ACCOUNT_REPLY(call("get_pwd", { { "mobile", "13800138001" }, { "code", resetCode }, { "password", "short" } }), "error",
        "请输入6-18位登录密码");
    auto reset = call("get_pwd", { { "mobile", "13800138001" }, { "code", resetCode }, { "password", "newpass1" } });
    EXPECT_ACCOUNT_REPLY(reset, "ok", "密码修改成功");
    // The old password has to stop working with the reset, not merely be joined by the new one.
    EXPECT_ACCOUNT_REPLY(call("login", { { "username", "demo001" }, { "password", "demo123" } }), "error", "密码错误");
    auto session = login("demo001", "newpass1");

    // Change with the session: the code went to the account's own number.
    auto changeCode = requestCode("13800138001", "2", &session);
    // With a session the number sent must be the account's own, and 13800138002 is demo002's. The
    // code itself is right and stays valid for the next call.
    EXPECT_ACCOUNT_REPLY(
        call("get_pwd", { { "code", changeCode }, { "password", "newpass2" }, { "mobile", "13800138002" } }, &session), "error",
        "手机号与当前账号绑定的不一致");
    EXPECT_ACCOUNT_REPLY(call("get_pwd", { { "code", changeCode }, { "password", "newpass2" }, { "mobile", "13800138001" } }, &session),
        "ok", "密码修改成功");
    // login holds its own check of the state, so this is a test step although the returned session
    // is dropped.
    login("demo001", "newpass2");

    // A new password for a bare user name, without any proof, is refused.
    EXPECT_ACCOUNT_REPLY(call("get_pwd", { { "username", "demo001" }, { "newpwd", "hijacked1" } }), "error", "请通过绑定的手机号找回密码");
    // Shows that the refused request changed nothing: the password set before it still opens the
    // account.
    login("demo001", "newpass2");
}

TEST_F(AccountActionsTest, BindingAndUnbindingTheMobileNumber)
{
    auto reply = call("account_register", { { "username", "binder01" }, { "password", "secret12" } });
    auto session = sessionOf(reply);
    // Runs as binder01, which starts without a number. Type "1" binds the number and "2" unbinds
    // it.
    auto bind = [&](const std::string& mobile, const std::string& code, const std::string& type) {
        return call("bound_mobile", { { "code", code }, { "mobile", mobile }, { "type", type } }, &session);
    };
    // No code was requested for this number, yet the reply says that it is taken: the number is
    // judged before the code.
    EXPECT_ACCOUNT_REPLY(bind("13800138001", "123456", "1"), "error", "该手机号已被绑定");
    // Likewise, having no number to unbind is reported ahead of the empty code.
    EXPECT_ACCOUNT_REPLY(bind("", "", "2"), "error", "账号未绑定手机号");
    auto code = requestCode("13900000006", "1");
    // An unknown type must leave the code unspent, since the next line binds with it.
    EXPECT_ACCOUNT_REPLY(bind("13900000006", code, "3"), "error", "参数错误");
    EXPECT_ACCOUNT_REPLY(bind("13900000006", code, "1"), "ok", "绑定成功");
    EXPECT_EQ(call("get_userinfo", {}, &session)["data"]["mobile"].text(), "13900000006");
    // The second number is free and its code is right, but an account holds one number at a time.
    EXPECT_ACCOUNT_REPLY(bind("13900000007", requestCode("13900000007", "1"), "1"), "error", "账号已绑定手机号，请先解绑");

    // Kind 2 within a session is granted just for the account's own number, so this request can't
    // come before the binding.
    auto unbindCode = requestCode("13900000006", "2", &session);
    EXPECT_ACCOUNT_REPLY(bind("13800138001", unbindCode, "2"), "error", "手机号与当前账号绑定的不一致");
    // The code of kind 1 that bound the number does not unbind it.
    EXPECT_ACCOUNT_REPLY(bind("13900000006", code, "2"), "error", "验证码错误");
    EXPECT_ACCOUNT_REPLY(bind("13900000006", unbindCode, "2"), "ok", "解绑成功");
    // Reads the record again, so that the number is known to be gone from the account and not just
    // reported as unbound.
    EXPECT_EQ(call("get_userinfo", {}, &session)["data"]["mobile"].text(), "");
    EXPECT_ACCOUNT_REPLY(call("bound_mobile", { { "code", "1" }, { "mobile", "13900000006" }, { "type", "1" } }), "no_login",
        "登录已失效，请重新登录");
}

TEST_F(AccountActionsTest, RealNameIsCheckedStoredAndRewardedOnce)
{
    auto session = login("demo001", "demo123");
    // The number is fixed to the one bound to demo001, where the codes are requested for too.
    // modify is "0" unless a call is meant to replace details already certified.
    auto certify = [&](const std::string& name, const std::string& idcard, const std::string& code, const std::string& modify = "0") {
        return call("cert_add",
            { { "real_name", name }, { "idcard", idcard }, { "mobile", "13800138001" }, { "code", code }, { "modify", modify },
                { "page_id", "0" } },
            &session);
    };
    struct Case {
        const char* name;
        const char* idcard;
        const char* msg;
    };
    // The names fail for being empty, a single character, Latin letters with a space, or starting
    // with the middle dot. The numbers are empty, have a wrong last digit, 17 characters, or an X
    // before the last place. The check digit comes from a weighted sum modulo 11: here the sum is
    // 218, 218 mod 11 is 9, and remainder 9 stands for the digit 3, so an ending in 4 is wrong.
    const Case refused[] = {
        { "", "110101199003074573", "请输入正确的姓名" },
        { "张", "110101199003074573", "请输入正确的姓名" },
        { "Zhang San", "110101199003074573", "请输入正确的姓名" },
        { "·张三", "110101199003074573", "请输入正确的姓名" },
        { "李四", "", "请输入正确的身份证号码" },
        { "李四", "110101199003074574", "请输入正确的身份证号码" }, // wrong check digit
        { "李四", "11010119900307457", "请输入正确的身份证号码" },
        { "李四", "1101011990030745X3", "请输入正确的身份证号码" },
    };
    // The code sent along was never issued, yet the name or the number is what gets reported: both
    // are looked at before the code.
    for (auto& item : refused) {
        SCOPED_TRACE(std::string(item.name) + " " + item.idcard);
        EXPECT_ACCOUNT_REPLY(certify(item.name, item.idcard, "123456"), "error", item.msg);
    }
    // Name and number are now acceptable, so the code is reached and refused.
    EXPECT_ACCOUNT_REPLY(certify("李四", "110101199003074573", "123456"), "error", "验证码错误");

    // A middle dot inside a name is allowed, unlike one at its start. The lower case x at the end
    // is accepted and has to be kept as X, as the record read below shows.
    auto first = certify("阿依·买买提", "11010519491231002x", requestCode("13800138001", "3"));
    EXPECT_ACCOUNT_REPLY(first, "ok", "认证成功");
    // The first certification announces the reward, with its amount; the repeated one further down
    // has to answer "0" here.
    EXPECT_EQ(first["data"]["open_pop"].text(), "1");
    EXPECT_EQ(first["data"]["amount"].text(), "10");
    auto info = call("get_userinfo", {}, &session);
    EXPECT_EQ(info["data"]["real_name"].text(), "阿依·买买提");
    EXPECT_EQ(info["data"]["idcard"].text(), "11010519491231002X");

    // modify is "0", so a certified account is turned away even with a fresh code. The next call
    // differs in modify alone, apart from its own new code, and goes through.
    EXPECT_ACCOUNT_REPLY(certify("阿依·买买提", "11010519491231002X", requestCode("13800138001", "3")), "error", "您已完成实名认证");
    auto again = certify("阿依·买买提", "11010519491231002X", requestCode("13800138001", "3"), "1");
    EXPECT_ACCOUNT_REPLY(again, "ok", "认证成功");
    EXPECT_EQ(again["data"]["open_pop"].text(), "0");
}

TEST_F(AccountActionsTest, SessionDataActionsAnswerForTheUser)
{
    auto vip = login("demo002", "demo456");
    auto pop = call("ios_vip_pop", {}, &vip);
    ASSERT_EQ(pop["state"].text(), "ok") << pop.dump();
    EXPECT_EQ(pop["data"]["vip_show_2"].intValue(), 1);
    EXPECT_EQ(pop["data"]["vip_cancel"].text(), "1");
    EXPECT_EQ(call("uservip_check_vip_pay", {}, &vip)["data"]["vip_level"].intValue(), 2);
    // Runs the same checks with a session and logged out; call takes the null pointer as no
    // session.
    for (const AccountSession* session : std::vector<const AccountSession*> { &vip, nullptr }) {
        auto personal = call("ios_personal_pop", {}, session);
        EXPECT_EQ(personal["state"].text(), "ok");
        EXPECT_EQ(personal["data"]["personal_show"].text(), "0");
        EXPECT_EQ(personal["data"]["status"].text(), "0");
    }
    // Logged out, the actions that act for a user end the (absent) session.
    for (const char* action : { "get_userinfo", "ios_vip_pop", "uservip_check_vip_pay", "cert_add", "user_shield" })
        EXPECT_EQ(call(action, {})["state"].text(), "no_login") << action;
    TestSupport::expectRealFlow(server);
}

}
