/*
 * Checks the UserApi requests against two servers. UserApiTableTest sends the account, payment,
 * membership and configuration calls to the fixture's sandbox server and compares them with rows
 * of expected action, keys, transport, indicator and wrapper. UserApiWebPostTest sends the
 * activity and coupon posts to a small HTTPS server and reads back the plain form fields; its
 * calls end on the main run loop, so a test has to go through finish before it reads the outcome.
 * Both change global state, namely the stored user in TempData, and the web tests also watch the
 * ProgressHUD.
 */
#include "api/facades/UserApi.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "tests/api/facades/FacadeTestSupport.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using UserWrap = FacadeCall::Wrapper;
using UserBlocks = FacadeFixture::Blocks;

// Gives a new 6 by 4 picture at each call. The tests look at the names and number of the parts,
// not at this content.
std::shared_ptr<const Gfx::Image> userApiPicture()
{
    return Gfx::Image::make(Gfx::Bitmap(6, 4));
}

class UserApiTableTest : public FacadeFixture {
protected:
    // These tests check what the client sends; the sandbox's account logic would refuse
    // their made-up names, codes and sessions, so the account and order actions answer a plain "ok".
    UserApiTableTest()
    {
        // Actions missing from these lists, such as get_version, app_init and check_fail_pay, keep
        // the handlers the fixture already has.
        for (const char* action : { "login", "account_register", "auto_login", "mobile_code_auto_login", "get_pwd", "get_code",
                 "mobile_register", "bound_mobile", "get_userinfo", "cert_add", "user_shield", "ios_vip_pop", "ios_personal_pop",
                 "uservip_check_vip_pay", "pay_gold", "ios_purchase", "pay_gold_page", "user_vip_pay_order_v2" })
            answerOk(action);
        // The ledger and the appeal need a live session too.
        for (const char* action : { "gold_record", "paypal_verify" })
            answerOk(action);
        // The member download queue refuses logged-out requests.
        answerOk("ios_vip_download");
        // Bank-card pay needs an order of a live session.
        answerOk("pay_gold_yilian");
        // Unbinding needs a live session and a card of its user.
        answerOk("unbound_bandcard");
        // The membership trial needs a live session.
        answerOk("user_vip_tester");
        // The membership centre's actions need a live session.
        for (const char* action : { "user_vip_center_v2", "get_vip_ptb", "user_vip_record" })
            answerOk(action);
        // The nickname and the avatar need a live session.
        for (const char* action : { "user_nick_apply", "user_icon_apply" })
            answerOk(action);
        // No screen sends these, so the sandbox has no handler for them: "ok" with an empty object or list.
        for (const char* action : { "get_currency_rate", "get_payment_days_ptb", "paydo", "ios_vip_activate" })
            answerOk(action);
    }

    static std::vector<Row> rows();
};

// Has one row for each form of a call and not for each action: get_pwd is expected from three rows
// and pay_gold from two, which is why a row is identified by its method name. Both forms of
// modifyPsdByCode are here, with a note in brackets to tell them apart in failure messages.
std::vector<FacadeFixture::Row> UserApiTableTest::rows()
{
    // These constants name the positional values of a Row, which would otherwise be bare booleans
    // in the long list below.
    constexpr auto post = FacadeTransport::Post;
    constexpr auto login = FacadeTransport::PostWithLogin;
    // Whether the call puts up the busy indicator. This does not follow from the transport: the
    // login and register rows are plain posts that show it, and getUserInfo is a login call that
    // stays silent.
    constexpr bool shown = true;
    constexpr bool silent = false;
    constexpr bool user = true;
    // Says that a request sent while logged out has no user fields. It does not hold once someone
    // is logged in; a later test finds uid, token and is_special on four of these calls.
    constexpr bool noUser = false;
    // The overload of modifyPsdByCode is chosen by the number of arguments. With two blocks it
    // takes the name first and expects username and newpwd; with a login block as well it takes
    // the code first and expects code, password and mobile.
    return {
        // Account. auto_login has its own test below: its "uid" travels without the builder's fields.
        { "loginWithUsername", "login", { "username", "password" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::loginWithUsername("amy", "secret1", b.success(), b.failure()); } },
        { "userRegister", "account_register", { "username", "password" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userRegister("amy", "secret1", b.success(), b.failure()); } },
        { "mobileCodeAutoLogin", "mobile_code_auto_login", { "code", "mobile" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::mobileCodeAutoLogin("13800000000", "1234", b.success(), b.failure()); } },
        { "modifyPsdByCode (by name)", "get_pwd", { "username", "newpwd" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::modifyPsdByCode("amy", "1234", "secret2", b.success(), b.failure()); } },
        { "getMobCode", "get_code", { "mobile", "is_check" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::getMobCode("13800000000", "1", b.success(), b.failure()); } },
        { "userRegisterByMobile", "mobile_register", { "code", "password", "mobile" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userRegisterByMobile("secret1", "13800000000", "1234", b.success(), b.failure()); } },
        { "getBackPsdByMobile", "get_pwd", { "code", "mobile", "password" }, noUser, post, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::getBackPsdByMobile("13800000000", "1234", "secret2", b.success(), b.failure()); } },
        { "bondMobile", "bound_mobile", { "code", "mobile", "type" }, user, login, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::bondMobile("1234", "13800000000", 2, b.success(), b.login(), b.failure()); } },
        { "getUserInfo", "get_userinfo", {}, user, login, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getUserInfo(b.success(), b.login(), b.failure()); } },
        { "getExtendList", "get_extend_list", { "e_id" }, user, login, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getExtendList("43", b.success(), b.login(), b.failure()); } },
        { "verifyUserRealName", "cert_add", { "real_name", "idcard", "mobile", "code", "modify", "page_id" }, user, login, silent,
            UserWrap::Cleaned,
            [](const UserBlocks& b) {
                // The third argument is the mobile number: a later test leaves it absent and finds
                // just the mobile key gone.
                UserApi::verifyUserRealName("张三", "110101199001011234", "13800000000", "1234", "0", "2", b.success(), b.login(),
                    b.failure());
            } },
        { "modifyPsdByCode (logged in)", "get_pwd", { "code", "password", "mobile" }, user, login, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::modifyPsdByCode("1234", "secret2", "13800000000", b.success(), b.login(), b.failure()); } },
        { "changeNickname", "user_nick_apply", { "nickname" }, user, login, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::changeNickname("Amy", b.success(), b.login(), b.failure()); } },
        { "changeUsericon", "user_icon_apply", {}, user, post, silent, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::changeUsericon(userApiPicture(), b.success(), b.failure()); } },
        { "userCancelAccount", "user_shield", { "pwd" }, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userCancelAccount("secret1", b.success(), b.login(), b.failure()); } },

        // Recharge, pay and currency.
        { "payorder", "pay_gold_page", {}, user, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::payorder(b.success(), b.failure()); } },
        { "getCurrencyRate", "get_currency_rate", { "rate_id" }, user, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getCurrencyRate("3", b.success(), b.failure()); } },
        { "buyPlatGold", "pay_gold", { "amount", "paytype", "ali_pay_type", "wx_pay_type", "currency_code", "paytype_code_id" }, user,
            login, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::buyPlatGold(2, "30", "CNY", "0", "app", b.success(), b.login(), b.failure()); } },
        { "getYiLianCode", "pay_gold", { "amount", "paytype", "account_number", "idcard", "real_name", "mobile" }, user, login, silent,
            UserWrap::Cleaned,
            [](const UserBlocks& b) {
                // Shares the pay_gold action with buyPlatGold but expects the card number, the
                // identity fields and the mobile number in place of the two pay-client keys. The
                // sixth argument is the card number and becomes account_number.
                UserApi::getYiLianCode(26, "30", "CNY", "9", "h5", "6222000011112222", "110101199001011234", "张三", "13800000000",
                    b.success(), b.login(), b.failure());
            } },
        { "payGoldYilian", "pay_gold_yilian", { "orderid", "code", "pwd" }, user, login, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::payGoldYilian("PO1", "1234", "card-data", b.success(), b.login(), b.failure()); } },
        { "unboundBandCardYilian", "unbound_bandcard", { "bank_id" }, user, login, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::unboundBandCardYilian("8", b.success(), b.login(), b.failure()); } },
        { "getCheckFailPay", "check_fail_pay", {}, user, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getCheckFailPay(b.success(), b.failure()); } },
        { "getPaymentDaysPtb", "get_payment_days_ptb", {}, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::getPaymentDaysPtb(b.success(), b.login(), b.failure()); } },
        { "getPointAndGoldDetailList", "gold_record", { "type", "page", "pagecount" }, user, login, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getPointAndGoldDetailList(1, 1, 12, b.success(), b.login(), b.failure()); } },
        { "paypalVerify", "paypal_verify", { "realname", "email" }, user, post, silent, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::paypalVerify("Amy Lee", "amy@example.com", { userApiPicture() }, b.success(), b.failure()); } },
        { "paydo", "paydo", { "amount", "currency_code", "paytype", "paytype_code_id" }, user, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::paydo("30", "TWD", 4, "11", b.success(), b.failure()); } },

        // Membership through the API.
        { "userVipCenter", "user_vip_center_v2", {}, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userVipCenter(b.success(), b.login(), b.failure()); } },
        { "userVipPayOrder", "user_vip_pay_order_v2", { "vip_level", "paytype", "currency_code" }, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userVipPayOrder("2", "3", "CNY", b.success(), b.login(), b.failure()); } },
        { "getVipPTB", "get_vip_ptb", { "typeid" }, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::getVipPTB("1", b.success(), b.login(), b.failure()); } },
        { "userVipTester", "user_vip_tester", {}, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userVipTester(b.success(), b.login(), b.failure()); } },
        { "userVipRecord", "user_vip_record", {}, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userVipRecord(b.success(), b.login(), b.failure()); } },
        { "checkUserVipIsPayVip", "uservip_check_vip_pay", {}, user, login, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::checkUserVipIsPayVip(b.success(), b.login(), b.failure()); } },

        // Signed editions, pop-ups and app configuration.
        { "getVersion", "get_version", {}, noUser, post, silent, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::getVersion(b.success(), b.failure()); } },
        { "changeNetLine", "app_init", {}, noUser, post, silent, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::changeNetLine(b.success(), b.failure()); } },
        { "getAppPopWindow", "app_pop_v2", {}, user, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getAppPopWindow(b.success(), b.failure()); } },
        { "getImageTip", "app_pop", {}, user, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getImageTip(b.success(), b.failure()); } },
        { "getSuspendData", "game_icon_best", {}, noUser, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getSuspendData(b.success(), b.failure()); } },
        { "submitVIPAmount", "ios_vip_activate", {}, noUser, post, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::submitVIPAmount(b.success(), b.failure()); } },
        { "getVIPShow", "ios_vip_pop", {}, user, login, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getVIPShow(b.success(), b.login(), b.failure()); } },
        { "getIosPersonalPopInfo", "ios_personal_pop", {}, user, post, shown, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getIosPersonalPopInfo(b.success(), b.failure()); } },
        { "getGameDownloadInfo", "ios_vip_download", { "gameid", "udid" }, user, login, silent, UserWrap::Cleaned,
            [](const UserBlocks& b) { UserApi::getGameDownloadInfo("100002", "", b.success(), b.login(), b.failure()); } },
        { "getIosPurchasePage", "ios_purchase_page", {}, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::getIosPurchasePage(b.success(), b.login(), b.failure()); } },
        { "userPayIosPurchase", "ios_purchase", { "paytype", "currency_code" }, user, login, shown, UserWrap::Forward,
            [](const UserBlocks& b) { UserApi::userPayIosPurchase("2", "CNY", b.success(), b.login(), b.failure()); } },
    };
}

// Sends the rows logged out, one after the other. A failure in one row is recorded and the loop
// goes on, so a single run shows all rows that differ.
TEST_F(UserApiTableTest, EveryMethodSendsItsActionAndKeysThroughItsTransport)
{
    for (auto& row : rows())
        checkRow(row);
    // A wire test: it checks what each method sends, not the answers, many of which the test
    // scripts itself; so no flow is declared real here.
    EXPECT_TRUE(server.unimplemented().empty());
}

// Looks at what the key check cannot see: two swapped arguments would still give the same set of
// keys. The samples within a case therefore differ from one another wherever a swap would matter,
// such as "4321" for the code and "13700000000" for the mobile number.
TEST_F(UserApiTableTest, ValuesGoOutAsTheMethodsShapeThem)
{
    struct Case {
        const char* name;
        const char* action;
        Call call;
        // Just the pairs listed are compared; other fields of the request are not looked at.
        std::vector<std::pair<std::string, std::string>> values;
    };
    // The paydo case passes an empty last argument and expects paytype_code_id to be sent with an
    // empty value. An absent argument behaves differently and is covered by the next test.
    const std::vector<Case> cases {
        // The pay-client choice goes twice, whatever the channel.
        { "buyPlatGold", "pay_gold",
            [](const Blocks& b) { UserApi::buyPlatGold(4, "100", "TWD", "17", "h5", b.success(), b.login(), b.failure()); },
            { { "paytype", "4" }, { "amount", "100" }, { "ali_pay_type", "h5" }, { "wx_pay_type", "h5" }, { "currency_code", "TWD" },
                { "paytype_code_id", "17" } } },
        // Integers as "%d", 0 and negatives included.
        { "getPointAndGoldDetailList", "gold_record",
            [](const Blocks& b) { UserApi::getPointAndGoldDetailList(0, -1, 12, b.success(), b.login(), b.failure()); },
            { { "type", "0" }, { "page", "-1" }, { "pagecount", "12" } } },
        { "bondMobile", "bound_mobile",
            [](const Blocks& b) { UserApi::bondMobile("5678", "13900000000", -1, b.success(), b.login(), b.failure()); },
            { { "code", "5678" }, { "mobile", "13900000000" }, { "type", "-1" } } },
        // Arguments go to their own keys, not in selector order.
        { "userRegisterByMobile", "mobile_register",
            [](const Blocks& b) { UserApi::userRegisterByMobile("pw", "13700000000", "4321", b.success(), b.failure()); },
            { { "password", "pw" }, { "mobile", "13700000000" }, { "code", "4321" } } },
        { "getBackPsdByMobile", "get_pwd",
            [](const Blocks& b) { UserApi::getBackPsdByMobile("13700000000", "4321", "pw2", b.success(), b.failure()); },
            { { "mobile", "13700000000" }, { "code", "4321" }, { "password", "pw2" } } },
        { "modifyPsdByCode (logged in)", "get_pwd",
            [](const Blocks& b) { UserApi::modifyPsdByCode("4321", "pw3", "13700000000", b.success(), b.login(), b.failure()); },
            { { "code", "4321" }, { "password", "pw3" }, { "mobile", "13700000000" } } },
        { "paydo", "paydo", [](const Blocks& b) { UserApi::paydo("30", "TWD", 6, "", b.success(), b.failure()); },
            { { "amount", "30" }, { "currency_code", "TWD" }, { "paytype", "6" }, { "paytype_code_id", "" } } },
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        Outcome outcome;
        auto request = send(item.action, item.call, outcome);
        // This assertion stands in the test body itself, so a missing request ends the test and
        // the remaining cases do not run.
        ASSERT_TRUE(request);
        for (auto& [key, value] : item.values) {
            // Tells a key that was left out from one that was sent empty, which matters for the
            // paydo case.
            ASSERT_TRUE(request->has(key)) << key;
            EXPECT_EQ(request->value(key), value) << key;
        }
    }
}

// Each case makes one argument absent and expects the request to go out without that key and
// otherwise complete.
TEST_F(UserApiTableTest, AnAbsentArgumentLeavesOutOnlyItsOwnKey)
{
    struct Case {
        const char* name;
        const char* action;
        Call call;
        // The complete set of own keys that must remain, so neither a second missing key nor an
        // extra one gets through.
        std::set<std::string> keys;
    };
    // A default-built Fnd::Str, which counts as absent text and not as an empty string.
    const Fnd::Str nil;
    // The absent argument sits at a different position in most cases: third of verifyUserRealName,
    // second of buyPlatGold, sixth of getYiLianCode, first of getGameDownloadInfo and
    // paypalVerify. The paypalVerify case also passes no pictures and still expects email to be
    // sent.
    const std::vector<Case> cases {
        { "verifyUserRealName without mobile", "cert_add",
            [nil](const Blocks& b) { UserApi::verifyUserRealName("张三", "1101", nil, "1234", "0", "2", b.success(), b.login(), b.failure()); },
            { "real_name", "idcard", "code", "modify", "page_id" } },
        { "buyPlatGold without amount", "pay_gold",
            [nil](const Blocks& b) { UserApi::buyPlatGold(2, nil, "CNY", "0", "app", b.success(), b.login(), b.failure()); },
            { "paytype", "ali_pay_type", "wx_pay_type", "currency_code", "paytype_code_id" } },
        { "getYiLianCode without card number", "pay_gold",
            [nil](const Blocks& b) {
                UserApi::getYiLianCode(26, "30", "CNY", "", "", nil, "1101", "张三", "13800000000", b.success(), b.login(), b.failure());
            },
            { "amount", "paytype", "idcard", "real_name", "mobile" } },
        { "getGameDownloadInfo without game", "ios_vip_download",
            [nil](const Blocks& b) { UserApi::getGameDownloadInfo(nil, "udid-1", b.success(), b.login(), b.failure()); }, { "udid" } },
        { "paypalVerify without name", "paypal_verify",
            [nil](const Blocks& b) { UserApi::paypalVerify(nil, "amy@example.com", {}, b.success(), b.failure()); }, { "email" } },
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        Outcome outcome;
        auto request = send(item.action, item.call, outcome);
        ASSERT_TRUE(request);
        EXPECT_EQ(ownKeys(*request), item.keys);
        // An absent argument must not stop the call: the request is answered and success runs
        // once.
        EXPECT_EQ(outcome.successes, 1);
    }
}

// Logged out, auto_login sends its own "uid", without "token" and "is_special".
TEST_F(UserApiTableTest, AutoLoginSendsItsUidWhileLoggedOut)
{
    // No user is logged in here, so the uid can come from the call's own argument alone.
    Outcome outcome;
    auto request = send("auto_login", [](const Blocks& b) { UserApi::loginByAuth(7, "auth-7", b.success(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value("uid"), "7");
    EXPECT_EQ(request->value("auth"), "auth-7");
    EXPECT_FALSE(request->has("token"));
    EXPECT_FALSE(request->has("is_special"));
    // uid was sent, as checked above, and is still missing from this set: ownKeys does not count
    // the user fields, so auth is what remains.
    EXPECT_EQ(ownKeys(*request), (std::set<std::string> { "auth" }));
    EXPECT_EQ(outcome.successes, 1);
}

// The counterpart of the logged-out test. The call passes 7, but user 42 is stored, and the stored
// user's uid and token are the ones that go out. Only auth still comes from the arguments.
TEST_F(UserApiTableTest, AutoLoginWhileAUserIsStillLoggedInSendsThatUsersUid)
{
    // The stored user has to be there before the send, since the request takes uid and token from
    // it.
    logIn(42, "tok-42", 0, "");
    Outcome outcome;
    auto request = send("auto_login", [](const Blocks& b) { UserApi::loginByAuth(7, "auth-7", b.success(), b.failure()); }, outcome);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value("uid"), "42");
    EXPECT_EQ(request->value("token"), "tok-42");
    EXPECT_EQ(request->value("auth"), "auth-7");
    EXPECT_EQ(outcome.successes, 1);
}

// Takes four calls whose rows are marked as having no user fields and sends them with a user
// stored. All three fields are then expected, so the absence seen in the table comes from being
// logged out.
TEST_F(UserApiTableTest, CallsWithoutUserFieldsCarryTheLoggedInUsersFields)
{
    // The calls pass null blocks and so have no Outcome; the recorded requests are checked
    // instead.
    const std::vector<std::pair<const char*, std::function<void()>>> calls {
        { "get_version", [] { UserApi::getVersion(nullptr, nullptr); } },
        { "app_init", [] { UserApi::changeNetLine(nullptr, nullptr); } },
        { "game_icon_best", [] { UserApi::getSuspendData(nullptr, nullptr); } },
        { "ios_vip_activate", [] { UserApi::submitVIPAmount(nullptr, nullptr); } },
    };
    // One login serves all four calls, since none of them is expected to drop the user.
    logIn(42, "tok-42", 1, "");
    for (auto& [action, call] : calls) {
        SCOPED_TRACE(action);
        sendWithoutBlocks(call);
        auto found = actionRequests(action);
        // Fatal, because front() on an empty list is undefined.
        ASSERT_EQ(found.size(), 1u);
        // A recorded request need not have a decoded form, and the checks below dereference it.
        ASSERT_TRUE(found.front().decoded);
        EXPECT_EQ(found.front().decoded->value("uid"), "42");
        EXPECT_EQ(found.front().decoded->value("token"), "tok-42");
        EXPECT_EQ(found.front().decoded->value("is_special"), "1");
    }
}

// The login handling must not depend on the login block: with all blocks null, a no_login reply
// still has to remove the stored user.
TEST_F(UserApiTableTest, NoLoginOnALoginMethodWithoutBlocksStillLogsTheUserOut)
{
    // Without this the final null check would hold from the start and prove nothing.
    logIn(42, "tok-42", 0, "");
    overrideAction("get_userinfo", R"({"state":"no_login","msg":"","data":null})");
    sendWithoutBlocks([] { UserApi::getUserInfo(nullptr, nullptr, nullptr); });
    EXPECT_EQ(TempData::getuserdata(), nullptr);
}

// Checks how the files are named. The pictures of an appeal are numbered from 1 in the order
// given, while the avatar goes as a single part with a fixed name.
TEST_F(UserApiTableTest, PicturesGoAsNumberedPartsAndTheAvatarAsItsOwnPart)
{
    Outcome appeal;
    send("paypal_verify",
        [](const Blocks& b) {
            UserApi::paypalVerify("Amy Lee", "amy@example.com", { userApiPicture(), userApiPicture(), userApiPicture() }, b.success(),
                b.failure());
        },
        appeal);
    auto found = actionRequests("paypal_verify");
    ASSERT_EQ(found.size(), 1u);
    std::vector<std::string> names;
    for (auto& file : found.front().files)
        names.push_back(file.name);
    // Comparing the whole vector covers the number of parts and their order as well as the names.
    EXPECT_EQ(names, (std::vector<std::string> { "upload_pic1", "upload_pic2", "upload_pic3" }));

    Outcome avatar;
    send("user_icon_apply", [](const Blocks& b) { UserApi::changeUsericon(userApiPicture(), b.success(), b.failure()); }, avatar);
    // Reuses the variable for the second upload; the appeal's requests have been checked by now.
    found = actionRequests("user_icon_apply");
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found.front().files.size(), 1u);
    // No number at the end, unlike the pictures of the appeal.
    EXPECT_EQ(found.front().files.front().name, "upload_user_icon");
    EXPECT_EQ(avatar.successes, 1);
}

// Checks that the three numbers travel in one field, and that a zero and a negative number keep
// their places.
TEST_F(UserApiTableTest, ClickStatisticsReportTheThreeNumbers)
{
    // The report carries no key token: the sandbox opens it with the key of an earlier request.
    sendWithoutBlocks([] { UserApi::getVersion(nullptr, nullptr); });
    // This call takes no blocks, so nothing reports its end. The loop is run until idle below
    // before the recorded requests are read.
    UserApi::funcClickStatics(3, 0, -2);
    ASSERT_TRUE(loop().runUntilIdle());
    auto found = actionRequests("click_track");
    // On failure the message shows the error of the last recorded request, guarded because back()
    // on an empty list is undefined.
    ASSERT_EQ(found.size(), 1u) << (requests().empty() ? "" : requests().back().error);
    // The numbers are joined with underscores, so 3, 0 and -2 give "3_0_-2"; the minus sign
    // follows the second underscore.
    EXPECT_EQ(found.front().decoded->value("bp"), "3_0_-2");
}

// The direct posts to the web host, against a small HTTPS server that records the form.
class UserApiWebPostTest : public testing::Test {
protected:
    // The net.resolve entry set in the constructor leads this name to the test server. It is also
    // part of the Host header that the form test expects.
    static constexpr const char* webHost = "web.zentho.test";

    // Collects what the three blocks of one call report. The counters are separate so that a test
    // can tell which block ran, and how often.
    struct Outcome {
        int successes { 0 };
        int logins { 0 };
        int failures { 0 };
        // Stays missing until success or login runs. A failure does not set it and fills error
        // instead.
        Fnd::Json reply { Fnd::Json::missing() };
        std::optional<HTTPError> error;

        // finish waits for this to leave zero. Tests that compare it with 1 make sure that no
        // second block ran beside the expected one.
        int calls() const { return successes + logins + failures; }
    };
    using WebCall = std::function<void(Outcome&)>;

    // Points the client at the local HTTPS server. The settings have to be in place before the
    // first post, so they are made here and not in the tests.
    UserApiWebPostTest()
    {
        auto& config = environment.env().get<Fnd::Config>();
        config.set("net.resolve", Fnd::Json::array({ Fnd::Json(server.resolveEntry(webHost)) }));
        // Lets the client verify the certificate that the test server presents.
        config.set("net.caFile", TestSupport::TestHttpsServer::caFile().string());
        // The port is known only from the running server, so it is appended here; the form test
        // expects the same host and port in the Host header.
        config.set(UserApi::webHostKey, std::string(webHost) + ":" + std::to_string(server.port()));
        // The default answer holds a JSON null in msg and the text "(null)" in ptb. The cleaning
        // test relies on both and expects each of them as an empty string.
        answerWith(R"json({"state":"ok","msg":null,"data":{"ptb":"(null)"}})json");
    }

    // Sets the answer for the requests that follow. The default content type is text/html although
    // the body is JSON, because these posts accept that type; the rejection test shows
    // application/json ending in a failure.
    void answerWith(std::string body, std::string contentType = "text/html; charset=utf-8", int status = 200)
    {
        // The handler is kept by the server and runs after this method has returned, so it holds
        // copies of its values and no references.
        server.setHandler([body, contentType, status](const TestSupport::TestHttpsServer::Request&) {
            TestSupport::TestHttpsServer::Reply reply;
            reply.status = status;
            reply.contentType = contentType;
            reply.body = body;
            return reply;
        });
    }

    // The block refers to the outcome it was made for, so that Outcome has to stay alive until the
    // call has ended; the tests see to this by calling finish in the same scope.
    static UserApi::Success successInto(Outcome& outcome)
    {
        return [&outcome](const Fnd::Json& reply) {
            ++outcome.successes;
            outcome.reply = reply;
        };
    }
    // Also stores the reply, so that a test can check that it is cleaned on the way to login as it
    // is on the way to success.
    static UserApi::Login loginInto(Outcome& outcome)
    {
        return [&outcome](const Fnd::Json& reply) {
            ++outcome.logins;
            outcome.reply = reply;
        };
    }
    static UserApi::Failure failureInto(Outcome& outcome)
    {
        return [&outcome](const HTTPError& error) {
            ++outcome.failures;
            // Keeps a copy, since the parameter refers to an error owned by the caller.
            outcome.error = error;
        };
    }

    // Returns a call that has not been made yet. A case can therefore be listed in a table and run
    // later, once the user it needs has been set.
    static WebCall activityValue()
    {
        return [](Outcome& o) { UserApi::getVipActivityPtbValue(successInto(o), loginInto(o), failureInto(o)); };
    }
    static WebCall activityClaim()
    {
        return [](Outcome& o) { UserApi::getVipActivityPtb(successInto(o), loginInto(o), failureInto(o)); };
    }
    // Captures the three texts by value, because the returned call runs when these parameters no
    // longer exist.
    static WebCall coupon(Fnd::Str goodsId, Fnd::Str paytype, Fnd::Str currency)
    {
        return [=](Outcome& o) { UserApi::couponPurchase(goodsId, paytype, currency, successInto(o), loginInto(o), failureInto(o)); };
    }

    // Turns the main loop until a block has run and no transfer is counted as busy. The posts end
    // on this loop, so without it the outcome would stay at zero calls.
    void finish(const Outcome& outcome)
    {
        auto& loop = Fnd::RunLoop::main();
        // The limit is measured on the real clock, as the network traffic takes real time whatever
        // the loop's own time says.
        auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
        // Waiting for the transfers as well as for the first block gives a wrong second call the
        // chance to be counted before the test looks.
        while (outcome.calls() == 0 || loop.busyCount(Fnd::BusyKind::Transfer) > 0) {
            // A fatal assertion returns from this helper alone; the caller goes on, and its own
            // checks of the outcome then fail too.
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the post did not end";
            // A turn that did nothing is followed by a short sleep, so that waiting for the server
            // does not keep a processor busy.
            if (!loop.runOnce())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Stores a user with the given uid. Without a token the key is left out of the dictionary
    // altogether, which is how the form test gets a user who has none.
    static void logIn(int uid, std::optional<std::string> token)
    {
        auto dict = Fnd::Json::object({ { "uid", uid } });
        if (token)
            dict.set("token", *token);
        TempData::setuserdata(UserModel::modelWithDict(dict));
    }

    // Declared ahead of the server, so it is built first and destroyed last; the constructor body
    // needs both.
    TestSupport::TestEnvironment environment;
    TestSupport::TestHttpsServer server;
};

// Sends each call for a given login state and compares the form the server received, field by
// field and in order, along with method, path and headers.
TEST_F(UserApiWebPostTest, PostsPlainFormsToTheWebHost)
{
    using Fields = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        // Two levels of optional: the outer one empty means logged out, the inner one empty means
        // a user without a token.
        std::optional<std::pair<int, std::optional<std::string>>> user;
        WebCall call;
        const char* path;
        // A vector and not a map, so the order of the fields is part of the expectation.
        Fields fields;
    };
    // The calls treat a missing user differently from a missing token. Logged out, the activity
    // post sends an empty form and the coupon leaves out uid and token; a user without a token
    // sends uid 42 and an empty token. A coupon without goods drops goods_id and keeps the rest.
    const std::vector<Case> cases {
        { "activity value, logged out", std::nullopt, activityValue(), UserApi::vipActivityInitPath, {} },
        { "activity value, logged in", std::pair { 42, std::optional<std::string>("tok-42") }, activityValue(),
            UserApi::vipActivityInitPath, { { "uid", "42" }, { "token", "tok-42" } } },
        { "activity claim, user without token", std::pair { 42, std::optional<std::string>() }, activityClaim(),
            UserApi::vipActivityPtbPath, { { "uid", "42" }, { "token", "" } } },
        { "coupon, logged out", std::nullopt, coupon("g7", "02", "TWD"), UserApi::couponPurchasePath,
            { { "goods_id", "g7" }, { "paytype", "02" }, { "currency_code", "TWD" }, { "from_app", "1" } } },
        { "coupon, logged in", std::pair { 42, std::optional<std::string>("tok-42") }, coupon("g7", "3", "CNY"),
            UserApi::couponPurchasePath,
            { { "goods_id", "g7" }, { "paytype", "3" }, { "uid", "42" }, { "token", "tok-42" }, { "currency_code", "CNY" },
                { "from_app", "1" } } },
        { "coupon without goods", std::pair { 42, std::optional<std::string>("tok-42") }, coupon(Fnd::Str(), "3", "CNY"),
            UserApi::couponPurchasePath,
            { { "paytype", "3" }, { "uid", "42" }, { "token", "tok-42" }, { "currency_code", "CNY" }, { "from_app", "1" } } },
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        // The stored user outlives a case, so each one starts logged out and then logs in if its
        // entry asks for it.
        TempData::setuserdata(nullptr);
        if (item.user)
            logIn(item.user->first, item.user->second);
        // The server keeps the requests of earlier cases. Counting before the call lets the test
        // require just one more and then read the last.
        int before = server.requestCount();
        Outcome outcome;
        item.call(outcome);
        finish(outcome);
        EXPECT_EQ(outcome.successes, 1);
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), size_t(before + 1));
        auto& request = requests.back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path(), item.path);
        EXPECT_EQ(request.header("Host"), std::string(webHost) + ":" + std::to_string(server.port()));
        // Compares the beginning only, so that a charset after the type is allowed.
        EXPECT_EQ(request.header("Content-Type").rfind("application/x-www-form-urlencoded", 0), 0u) << request.header("Content-Type");
        EXPECT_EQ(request.formFields(), item.fields);
        // target is the request line as sent, with any query; being equal to the path it shows
        // that the fields went into the body and not into the address.
        EXPECT_EQ(request.target, item.path) << "no query";
    }
}

// Uses the constructor's default answer, whose null and "(null)" must both arrive as empty
// strings.
TEST_F(UserApiWebPostTest, ACleanedReplyReachesSuccessAndTakesDownTheIndicator)
{
    logIn(42, "tok-42");
    // Shown by the test itself, so that finding it hidden at the end is the work of the reply.
    ProgressHUD::shared().show();
    Outcome outcome;
    activityValue()(outcome);
    finish(outcome);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(outcome.reply["msg"], Fnd::Json(""));
    EXPECT_EQ(outcome.reply["data"]["ptb"], Fnd::Json(""));
    EXPECT_FALSE(ProgressHUD::shared().isVisible());
    // A successful reply leaves the stored user in place, in contrast to no_login.
    EXPECT_NE(TempData::getuserdata(), nullptr);
}

// Runs all three web calls. Each must reach login and nothing else, with the user gone afterwards.
TEST_F(UserApiWebPostTest, NoLoginLogsTheUserOutAndReachesLogin)
{
    // The msg text "(null)" shows that the reply is cleaned on this path too; the body has no data
    // member at all.
    answerWith(R"json({"state":"no_login","msg":"(null)"})json");
    for (auto& call : { activityValue(), activityClaim(), coupon("g7", "3", "CNY") }) {
        // Repeated for each call, since the one before has just removed the user.
        logIn(42, "tok-42");
        Outcome outcome;
        call(outcome);
        finish(outcome);
        EXPECT_EQ(outcome.logins, 1);
        EXPECT_EQ(outcome.calls(), 1);
        EXPECT_EQ(outcome.reply["msg"], Fnd::Json(""));
        EXPECT_EQ(TempData::getuserdata(), nullptr);
    }
}

// A failed post must report its reason and change nothing else: the indicator stays up and the
// user stays logged in.
TEST_F(UserApiWebPostTest, RejectedRepliesReachFailureAndLeaveTheIndicator)
{
    struct Case {
        const char* name;
        std::string body;
        std::string contentType;
        int status;
        // Tells the three rejections apart, so a case cannot pass by failing for another cause.
        HTTPError::Reason reason;
    };
    // Each case breaks one condition and keeps the other two: valid JSON under the wrong content
    // type, an accepted type with a body that is not JSON, and an acceptable type and body under
    // status 500.
    const std::vector<Case> cases {
        { "JSON content type", R"({"state":"ok"})", "application/json", 200, HTTPError::Reason::ContentType },
        { "not JSON", "<html>oops</html>", "text/html; charset=utf-8", 200, HTTPError::Reason::NotJson },
        { "server error", R"({"state":"ok"})", "text/html; charset=utf-8", 500, HTTPError::Reason::Status },
    };
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        answerWith(item.body, item.contentType, item.status);
        logIn(42, "tok-42");
        // Put up before the call, so that its being visible at the end shows the failure did not
        // take it down.
        ProgressHUD::shared().show();
        Outcome outcome;
        coupon("g7", "3", "CNY")(outcome);
        finish(outcome);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.calls(), 1);
        // error is an optional and is dereferenced next; it is set by the failure block alone.
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->reason, item.reason);
        EXPECT_TRUE(ProgressHUD::shared().isVisible());
        EXPECT_NE(TempData::getuserdata(), nullptr);
    }
}

// Checks the limit from both sides: no block may have run at 0.9 seconds, and failure must follow
// once a full second is reached.
TEST_F(UserApiWebPostTest, NoReplyWithinOneSecondFails)
{
    // The server accepts the request but keeps back the reply until release, so the timeout is
    // what ends the call.
    server.hold();
    Outcome outcome;
    activityClaim()(outcome);
    // Time is moved on only after the request has arrived, so that the failure below comes from
    // the missing reply and not from a post that never left.
    ASSERT_TRUE(server.waitForRequests(1));
    auto& loop = Fnd::RunLoop::main();
    // Moves the loop's own time forward, so the test does not have to wait for it in reality.
    loop.advance(0.9);
    // Gives anything already due the chance to run, so that zero calls below means the timeout has
    // not fired yet.
    for (int turn = 0; turn < 20; ++turn)
        loop.runOnce();
    EXPECT_EQ(outcome.calls(), 0) << "still waiting at 0.9 s";
    // 0.9 and 0.1 add up to the full second.
    loop.advance(0.1);
    finish(outcome);
    EXPECT_EQ(outcome.failures, 1);
    ASSERT_TRUE(outcome.error);
    // A timeout is reported as a transport error, with none of the reasons that stand for a
    // received but rejected reply.
    EXPECT_EQ(outcome.error->reason, HTTPError::Reason::Transport);
    // Lets go of the held request before the server member is destroyed.
    server.release();
}

}
