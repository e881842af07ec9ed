/*
 * Answers the account requests: registration, the logins, password reset, binding a mobile number,
 * real-name entry, cancelling and VIP queries. It also gives code that holds a Server a direct
 * view of accounts, codes and sessions. The handlers share the users, sms_codes and sessions
 * tables. getCode stores a code under a number and a purpose, and a later request must name the
 * same pair for takeCode to accept it. takeCode runs after a handler's other checks, because a
 * right code is used up. Logins and registrations end in loginReply, which opens a session;
 * requests that need a logged-in user start from sessionUser.
 */
#include "sandbox/actions/AccountActions.h"

#include "sandbox/AccountSecrets.h"
#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/Sessions.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/UserText.h"
#include "sandbox/actions/VerificationCodes.h"
#include "sandbox/actions/VoucherRecords.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace Sandbox {

namespace AccountActionsDetail {

using Row = Database::Row;
using Json = nlohmann::ordered_json;

constexpr std::int64_t codeLifetime = 600; // seconds
constexpr std::int64_t loginFailures = 5; // wrong passwords in a row that lock password logins
constexpr std::int64_t loginLockSeconds = 900;
constexpr const char* firstVerificationAmount = "10";


// A missing column and a value of another type both read as 0, so a flag such as "cancelled" is
// then false and a caller can't tell this from a stored 0.
std::int64_t integerOf(const Row& row, const std::string& column)
{
    auto found = row.find(column);
    if (found == row.end())
        return 0;
    if (auto* number = std::get_if<std::int64_t>(&found->second))
        return *number;
    return 0;
}

// The whole text must be one positive number. from_chars stops at the first character it can't
// use, so the end check refuses "12a"; it also takes no leading space or "+", and an overflow sets
// the error.
std::optional<std::int64_t> parseUid(const std::string& text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// True for empty text, so callers test the length themselves.
bool allDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

bool isMobileNumber(const std::string& mobile) { return mobile.size() == 11 && mobile[0] == '1' && allDigits(mobile); }

// The limits count code points, not bytes: six Chinese characters pass although they take 18 bytes
// in UTF-8. Text that codePoints can't decode is refused.
bool isPassword(const std::string& password)
{
    auto points = UserText::codePoints(password);
    return points && points->size() >= 6 && points->size() <= 18;
}

// An e-mail address, or a lower-case letter followed by 5 to 17 lower-case letters, digits or "_".
bool isUsername(const std::string& name)
{
    auto at = name.find('@');
    // An "@" anywhere selects the e-mail rules, so the 6 to 18 character limit does not apply to
    // such a name.
    if (at != std::string::npos) {
        if (name.size() > 64 || at == 0 || name.find('@', at + 1) != std::string::npos)
            return false;
        auto domain = name.substr(at + 1);
        auto dot = domain.find('.');
        if (dot == std::string::npos || dot == 0 || domain.back() == '.')
            return false;
        for (char c : name) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!plain && std::string_view("@._%+-").find(c) == std::string_view::npos)
                return false;
        }
        return true;
    }
    if (name.size() < 6 || name.size() > 18 || name[0] < 'a' || name[0] > 'z')
        return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// Two to twenty Chinese characters, "·" allowed between them.
bool isRealName(const std::string& name)
{
    auto points = UserText::codePoints(name);
    if (!points || points->size() < 2 || points->size() > 20)
        return false;
    for (char32_t point : *points) {
        bool han = (point >= 0x3400 && point <= 0x9FFF) || (point >= 0x20000 && point <= 0x2FFFF);
        if (!han && point != 0xB7)
            return false;
    }
    return points->front() != 0xB7 && points->back() != 0xB7;
}

// 17 digits and a check character (digit or X) by the ISO 7064 MOD 11-2 rule.
bool isIdCardNumber(const std::string& number)
{
    // The length is tested first, so the indexes up to 17 below are valid.
    if (number.size() != 18 || !allDigits(std::string_view(number).substr(0, 17)))
        return false;
    static const int weights[17] = { 7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2 };
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (number[i] - '0') * weights[i];
    // The remainder picks the check character by position: a sum of 167 leaves 2 when divided by
    // 11, and index 2 holds X.
    char expected = "10X98765432"[sum % 11];
    // A small "x" is accepted here; certAdd stores it as a capital.
    char given = number[17] == 'x' ? 'X' : number[17];
    return given == expected;
}

// Takes the rows by value so that the first can be moved out instead of copied.
std::optional<Row> firstRow(std::vector<Row> rows)
{
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

// Finds cancelled accounts too, so callers that act for a user test "cancelled" themselves.
std::optional<Row> userByUid(Database& database, std::int64_t uid)
{
    return firstRow(database.query("SELECT * FROM users WHERE uid = ?", { uid }));
}

std::optional<Row> userByName(Database& database, const std::string& name)
{
    return firstRow(database.query("SELECT * FROM users WHERE username = ? COLLATE NOCASE", { name }));
}

// The live account bound to a number (cancelled accounts give their number up).
std::optional<Row> userByMobile(Database& database, const std::string& mobile)
{
    // Accounts without a number store an empty string, so an empty search would otherwise find one
    // of them.
    if (mobile.empty())
        return std::nullopt;
    return firstRow(database.query("SELECT * FROM users WHERE mobile = ? AND cancelled = 0 ORDER BY uid LIMIT 1", { mobile }));
}

// True when `code` is the newest unused, unexpired code issued for `mobile` with `purpose`;
// the code is then used up. A wrong code counts against the newest one, which is used up at
// the fifth, so a code cannot be guessed.
bool takeCode(HandlerContext& context, const std::string& mobile, const std::string& code, const std::string& purpose)
{
    Database& database = context.database;
    // Codes of other purposes are not considered: one issued for "3" can't serve a request that
    // needs "1". While a newer unused code waits, an earlier one is not compared.
    auto newest = firstRow(database.query(
        "SELECT id, code, issued FROM sms_codes WHERE mobile = ? AND is_check = ? AND used = 0 ORDER BY id DESC LIMIT 1",
        { mobile, purpose }));
    if (!newest)
        return false;
    auto id = integerOf(*newest, "id");
    if (!VerificationCodes::check(database, "sms_codes", "id", id, Database::text(*newest, "code"), code))
        return false;
    // With a lifetime of 600 a code still works exactly 600 seconds after issue and fails at 601.
    if (context.clock.now() - integerOf(*newest, "issued") > codeLifetime)
        return false;
    // A second request with the same code no longer finds this row. Callers should therefore
    // finish checks that can refuse the request before they call takeCode.
    database.run("UPDATE sms_codes SET used = 1 WHERE id = ?", { id });
    return true;
}

// The coins as the platform gives them: with two decimals ("88.50").
std::string coinsText(const std::string& stored)
{
    char text[64];
    // Empty text or text that doesn't start with a number is read as 0 and gives "0.00".
    std::snprintf(text, sizeof text, "%.2f", std::strtod(stored.c_str(), nullptr));
    return text;
}

// Fields are copied one by one, so a new column of users, or password_hash, does not reach the
// client unless it is added here. ordered_json keeps the fields in the order written.
Json userRecord(const Row& user)
{
    Json record;
    record["uid"] = integerOf(user, "uid");
    record["username"] = Database::text(user, "username");
    record["mobile"] = Database::text(user, "mobile");
    record["tgid"] = Database::text(user, "tgid");
    record["pingtaibi"] = coinsText(Database::text(user, "coins"));
    record["idcard"] = Database::text(user, "idcard");
    record["real_name"] = Database::text(user, "real_name");
    record["user_nickname"] = Database::text(user, "nickname");
    record["user_icon"] = Database::text(user, "icon");
    record["act_num"] = integerOf(user, "act_num");
    record["user_level"] = integerOf(user, "level");
    record["integral"] = integerOf(user, "integral");
    record["chongzhi"] = Database::text(user, "chongzhi");
    record["vip_show_2"] = integerOf(user, "vip_show_2");
    record["vip_level"] = integerOf(user, "vip_level");
    record["invite_type"] = integerOf(user, "invite_type");
    record["is_special"] = 0;
    return record;
}

// By default dump throws on text that isn't valid UTF-8; the replace handler puts U+FFFD in its
// place, so a badly encoded stored value can't make the reply fail.
std::string jsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The reply of every login and registration: the user record with a fresh session.
Reply loginReply(HandlerContext& context, const Row& user, std::string_view msg)
{
    // The sessions table holds digests, so the plain token and auth have to go out with this
    // reply; they can't be read back later.
    auto session = Sessions::open(context.database, integerOf(user, "uid"), context.clock.now());
    auto record = userRecord(user);
    record["token"] = session.token;
    record["auth"] = session.auth;
    return Reply::ok(jsonText(record), msg);
}

// Draws again until the name is free. "zt" and eight digits also satisfy isUsername, so a user may
// have registered such a name by hand.
std::string newAccountName(Database& database)
{
    while (true) {
        auto name = "zt" + AccountSecrets::randomDigits(8);
        if (!userByName(database, name))
            return name;
    }
}

// An empty passwordHash makes an account without a password, and an empty mobile one without a
// bound number. Callers check that the name and number are free before they come here.
Row createUser(HandlerContext& context, const std::string& username, const std::string& passwordHash, const std::string& mobile,
    const std::string& tgid)
{
    Database& database = context.database;
    std::int64_t uid = 0;
    // A new account gets the new-user vouchers with it.
    database.inTransaction([&] {
        database.run("INSERT INTO users (username, password_hash, mobile, tgid, created) VALUES (?, ?, ?, ?, ?)",
            { username, passwordHash, mobile, tgid, context.clock.now() });
        // Read straight after the insert, because another insert on the same connection would
        // change it.
        uid = database.lastInsertId();
        VoucherRecords::grant(database, uid, "new_user", context.clock.now());
    });
    // The row is read again so that columns the insert doesn't name, such as coins or level, carry
    // their database values into the login reply. It was just inserted, so the result is used
    // without a test.
    return *userByUid(database, uid);
}

// The live session's account, or nothing when the request carries no live session.
std::optional<Row> sessionUser(HandlerContext& context)
{
    std::int64_t uid = 0;
    // A stale session and a logged-out request look the same to callers: both give nothing.
    if (Sessions::of(context.database, context.request, &uid) != Sessions::State::Live)
        return std::nullopt;
    auto user = userByUid(context.database, uid);
    // The flag is checked besides the session, so a cancelled account is refused even if a session
    // of it still exists.
    if (!user || integerOf(*user, "cancelled"))
        return std::nullopt;
    return user;
}

Reply accountRegister(HandlerContext& context)
{
    // The promotion channel is kept with a new account.
    if (auto refused = UserText::refuseLong(context.request, { "tgid" }))
        return *refused;
    auto& database = context.database;
    auto username = context.request.value("username");
    auto password = context.request.value("password");
    if (username.empty())
        return Reply::error("请输入用户名");
    if (!isUsername(username))
        return Reply::error("请输入Email或小写字母开头6-18位用户名");
    if (!isPassword(password))
        return Reply::error("请输入6-18位登录密码");
    if (userByName(database, username))
        return Reply::error("该用户名已被注册");
    // No number is bound at this point, so the account starts with an empty mobile; boundMobile
    // can add one later.
    auto user = createUser(context, username, AccountSecrets::hashPassword(password), "", context.request.value("tgid"));
    return loginReply(context, user, "注册成功");
}

Reply mobileRegister(HandlerContext& context)
{
    // The promotion channel is kept with a new account.
    if (auto refused = UserText::refuseLong(context.request, { "tgid" }))
        return *refused;
    auto& database = context.database;
    auto mobile = context.request.value("mobile");
    auto password = context.request.value("password");
    auto code = context.request.value("code");
    if (!isMobileNumber(mobile))
        return Reply::error("请输入正确的手机号");
    if (code.empty())
        return Reply::error("请输入验证码");
    if (!isPassword(password))
        return Reply::error("请输入6-18位登录密码");
    // Tested before takeCode, so a number that is already registered doesn't cost the user the
    // code.
    if (userByMobile(database, mobile))
        return Reply::error("该手机号已注册");
    if (!takeCode(context, mobile, code, "1"))
        return Reply::error("验证码错误");
    // The user never picks a name here; passwordLogin also accepts the mobile number in its place.
    auto user = createUser(context, newAccountName(database), AccountSecrets::hashPassword(password), mobile,
        context.request.value("tgid"));
    return loginReply(context, user, "注册成功");
}

// The "username" field may hold a user name, an e-mail address or a mobile number. The name lookup
// goes first, and the number is tried when it finds no live account.
Reply passwordLogin(HandlerContext& context)
{
    auto& database = context.database;
    auto name = context.request.value("username");
    auto password = context.request.value("password");
    if (name.empty())
        return Reply::error("请输入用户名/手机号/Email");
    if (password.empty())
        return Reply::error("请输入登录密码");
    auto user = userByName(database, name);
    if ((!user || integerOf(*user, "cancelled")) && isMobileNumber(name)) {
        // Replaces the result only when a live account has the number. A cancelled match by name
        // is otherwise kept, so the reply can say the account is cancelled rather than unknown.
        if (auto byMobile = userByMobile(database, name))
            user = byMobile;
    }
    if (!user)
        return Reply::error("账号不存在");
    // Comes before the password check, so trying a cancelled account doesn't change its failure
    // count.
    if (integerOf(*user, "cancelled"))
        return Reply::error("该账号已注销");
    if (auto refused = AccountActions::checkPassword(database, *user, password, context.clock.now()))
        return Reply::error(*refused);
    return loginReply(context, *user, "登录成功");
}

// Logs in with the stored "auth" instead of a password. The reply comes from loginReply, so the
// client receives a new token and a new auth to keep.
Reply autoLogin(HandlerContext& context)
{
    auto& database = context.database;
    auto uid = parseUid(context.request.value("uid"));
    auto owner = Sessions::uidOfAuth(database, context.request.value("auth"));
    // The credential must belong to the uid that was sent. A bad uid, an unknown auth and a
    // mismatch share one message.
    if (!uid || !owner || *owner != *uid)
        return Reply::error("登录已失效，请重新登录");
    auto user = userByUid(database, *uid);
    if (!user || integerOf(*user, "cancelled"))
        return Reply::error("该账号已注销");
    return loginReply(context, *user, "登录成功");
}

Reply mobileCodeLogin(HandlerContext& context)
{
    // The promotion channel is kept with a new account.
    if (auto refused = UserText::refuseLong(context.request, { "tgid" }))
        return *refused;
    auto& database = context.database;
    auto mobile = context.request.value("mobile");
    auto code = context.request.value("code");
    if (!isMobileNumber(mobile))
        return Reply::error("请输入正确的手机号");
    if (code.empty())
        return Reply::error("请输入验证码");
    // The code is checked before the account lookup, so the answer doesn't tell whether the number
    // has an account until the code is proved.
    if (!takeCode(context, mobile, code, "3"))
        return Reply::error("验证码错误");
    if (auto user = userByMobile(database, mobile))
        return loginReply(context, *user, "登录成功");
    // A first login by code creates the account. Its hash is empty because no password was given;
    // getPassword can set one later.
    auto user = createUser(context, newAccountName(database), "", mobile, context.request.value("tgid"));
    return loginReply(context, user, "注册成功");
}

Reply getCode(HandlerContext& context)
{
    auto& database = context.database;
    auto mobile = context.request.value("mobile");
    auto purpose = context.request.value("is_check");
    if (!isMobileNumber(mobile))
        return Reply::error("请输入正确的手机号");
    auto owner = userByMobile(database, mobile);
    // Purpose "1" needs a free number and serves mobileRegister and binding. "2" needs a bound one
    // and serves getPassword and unbinding. "3" accepts either and serves mobileCodeLogin and
    // certAdd.
    if (purpose == "1") {
        if (owner)
            return Reply::error("该手机号已被绑定");
    } else if (purpose == "2") {
        if (!owner)
            return Reply::error("该手机号未绑定账号");
        // A logged-in user can ask for a "2" code just for the account's own number. Without a
        // session this test is skipped, because a forgotten password is reset while logged out.
        auto user = sessionUser(context);
        if (user && Database::text(*user, "mobile") != mobile)
            return Reply::error("手机号与当前账号绑定的不一致");
    } else if (purpose != "3") {
        return Reply::error("参数错误");
    }
    auto code = VerificationCodes::send(mobile);
    // Purpose and issue time are stored with the code because takeCode selects by the one and
    // measures the lifetime from the other.
    database.run(
        "INSERT INTO sms_codes (mobile, code, is_check, issued) VALUES (?, ?, ?, ?)", { mobile, code, purpose, context.clock.now() });
    return Reply::ok({}, "发送成功");
}

Reply getPassword(HandlerContext& context)
{
    auto& database = context.database;
    auto& request = context.request;
    // A request without the field gets a different message from one with an empty code, which is
    // refused further down.
    if (!request.has("code"))
        return Reply::error("请通过绑定的手机号找回密码");
    auto mobile = request.value("mobile");
    auto code = request.value("code");
    auto password = request.value("password");
    // The account comes from the session if there is one, otherwise from the mobile number. After
    // this block user is set on both paths, which the update below relies on.
    auto user = sessionUser(context);
    if (user) {
        // A logged-in user's change: the code went to the account's own number.
        if (Database::text(*user, "mobile").empty())
            return Reply::error("账号未绑定手机号");
        if (Database::text(*user, "mobile") != mobile)
            return Reply::error("手机号与当前账号绑定的不一致");
    } else {
        if (!isMobileNumber(mobile))
            return Reply::error("请输入绑定的手机号码");
        user = userByMobile(database, mobile);
        if (!user)
            return Reply::error("该手机号未绑定账号");
    }
    if (code.empty())
        return Reply::error("请输入验证码");
    if (!isPassword(password))
        return Reply::error("请输入6-18位登录密码");
    if (!takeCode(context, mobile, code, "2"))
        return Reply::error("验证码错误");
    database.run("UPDATE users SET password_hash = ? WHERE uid = ?", { AccountSecrets::hashPassword(password), integerOf(*user, "uid") });
    return Reply::ok({}, "密码修改成功");
}

Reply boundMobile(HandlerContext& context)
{
    auto user = sessionUser(context);
    if (!user)
        return Sessions::noLogin();
    auto& database = context.database;
    auto mobile = context.request.value("mobile");
    auto code = context.request.value("code");
    auto type = context.request.value("type");
    auto current = Database::text(*user, "mobile");
    auto uid = integerOf(*user, "uid");
    if (type == "1") {
        if (!isMobileNumber(mobile))
            return Reply::error("请输入正确的手机号");
        // A bound number is not replaced directly: the user unbinds it with type "2" and then
        // binds the new one with type "1", each step with its own code.
        if (!current.empty())
            return Reply::error("账号已绑定手机号，请先解绑");
        if (userByMobile(database, mobile))
            return Reply::error("该手机号已被绑定");
        if (!takeCode(context, mobile, code, "1"))
            return Reply::error("验证码错误");
        database.run("UPDATE users SET mobile = ? WHERE uid = ?", { mobile, uid });
        return Reply::ok("{}", "绑定成功");
    }
    if (type == "2") {
        if (current.empty())
            return Reply::error("账号未绑定手机号");
        if (mobile != current)
            return Reply::error("手机号与当前账号绑定的不一致");
        if (!takeCode(context, mobile, code, "2"))
            return Reply::error("验证码错误");
        // An empty mobile means unbound. userByMobile no longer finds this account, so the number
        // can be bound elsewhere.
        database.run("UPDATE users SET mobile = '' WHERE uid = ?", { uid });
        return Reply::ok("{}", "解绑成功");
    }
    return Reply::error("参数错误");
}

Reply userInfo(HandlerContext& context)
{
    auto user = sessionUser(context);
    if (!user)
        return Sessions::noLogin();
    // Holds the same fields as a login reply except token and auth, since no session is opened.
    return Reply::ok(jsonText(userRecord(*user)));
}

Reply certAdd(HandlerContext& context)
{
    auto user = sessionUser(context);
    if (!user)
        return Sessions::noLogin();
    auto& database = context.database;
    auto& request = context.request;
    auto realName = request.value("real_name");
    auto idcard = request.value("idcard");
    auto mobile = request.value("mobile");
    auto code = request.value("code");
    // Both fields must be filled to count as verified. A verified account can still be changed
    // when the request sends "modify" as "1".
    bool verified = !Database::text(*user, "real_name").empty() && !Database::text(*user, "idcard").empty();
    if (verified && request.value("modify") != "1")
        return Reply::error("您已完成实名认证");
    if (!isRealName(realName))
        return Reply::error("请输入正确的姓名");
    if (!isIdCardNumber(idcard))
        return Reply::error("请输入正确的身份证号码");
    if (!isMobileNumber(mobile))
        return Reply::error("请输入正确的手机号");
    if (code.empty())
        return Reply::error("请输入验证码");
    if (!takeCode(context, mobile, code, "3"))
        return Reply::error("验证码错误");
    // Stores one spelling of the check character, so the same card number isn't kept in two forms.
    if (idcard[17] == 'x')
        idcard[17] = 'X';
    // Uses the row loaded before the update, so it tells whether a name was there earlier. A first
    // entry answers open_pop "1" and amount "10", a later change "0" and "0".
    bool first = Database::text(*user, "real_name").empty();
    database.run("UPDATE users SET real_name = ?, idcard = ? WHERE uid = ?", { realName, idcard, integerOf(*user, "uid") });
    Json data;
    data["open_pop"] = first ? "1" : "0";
    data["amount"] = first ? firstVerificationAmount : "0";
    return Reply::ok(jsonText(data), "认证成功");
}

Reply userShield(HandlerContext& context)
{
    auto user = sessionUser(context);
    if (!user)
        return Sessions::noLogin();
    auto& database = context.database;
    if (!AccountSecrets::verifyPassword(context.request.value("pwd"), Database::text(*user, "password_hash")))
        return Reply::error("密码错误");
    auto uid = integerOf(*user, "uid");
    // The row stays with its uid and user name. The flag alone frees the mobile number, as
    // userByMobile skips cancelled accounts.
    database.run("UPDATE users SET cancelled = 1 WHERE uid = ?", { uid });
    // Ends the sessions on all devices, including the one that sent this request.
    Sessions::endAll(database, uid);
    return Reply::ok({}, "注销成功");
}

Reply vipPop(HandlerContext& context)
{
    auto user = sessionUser(context);
    if (!user)
        return Sessions::noLogin();
    Json data;
    data["vip_cancel"] = "1";
    // Taken from the account; the other three fields are the same for every user.
    data["vip_show_2"] = integerOf(*user, "vip_show_2");
    data["tf_sign_coupon"] = "0";
    data["presonal_sign_coupon"] = "0";
    return Reply::ok(jsonText(data));
}

Reply vipPayCheck(HandlerContext& context)
{
    auto user = sessionUser(context);
    if (!user)
        return Sessions::noLogin();
    Json data;
    data["vip_level"] = integerOf(*user, "vip_level");
    // Every level above 0 counts as paid, so level 3 gives 1 and level 0 gives 0.
    data["is_pay_vip"] = integerOf(*user, "vip_level") > 0 ? 1 : 0;
    return Reply::ok(jsonText(data));
}

// Carries a value out of withDatabase, whose callback here returns nothing. Callers name Result
// explicitly because it can't be deduced from a lambda passed as std::function. Result must be
// default-constructible, and the callback has to finish before withDatabase returns, as it writes
// to a local.
template<class Result>
Result onServer(Server& server, const std::function<Result(Database&)>& work)
{
    Result result {};
    server.withDatabase([&](Database& database) { result = work(database); });
    return result;
}

}

void AccountActions::add(HandlerTable& table)
{
    using namespace AccountActionsDetail;
    table.add("account_register", accountRegister);
    table.add("mobile_register", mobileRegister);
    table.add("login", passwordLogin);
    table.add("mobile_code_auto_login", mobileCodeLogin);
    table.add("get_code", getCode);
    table.add("get_pwd", getPassword);
    table.add("bound_mobile", boundMobile);
    table.add("get_userinfo", userInfo);
    table.add("cert_add", certAdd);
    table.add("user_shield", userShield);
    table.add("ios_vip_pop", vipPop);
    table.add("uservip_check_vip_pay", vipPayCheck);
}

// Returns the newest code for the number whatever its purpose, and also when it is used or
// expired; nothing when none was issued.
std::optional<std::string> AccountActions::lastCode(Server& server, const std::string& mobile)
{
    return AccountActionsDetail::onServer<std::optional<std::string>>(server, [&](Database& database) -> std::optional<std::string> {
        auto rows = database.query("SELECT code FROM sms_codes WHERE mobile = ? ORDER BY id DESC LIMIT 1", { mobile });
        if (rows.empty())
            return std::nullopt;
        return Database::text(rows.front(), "code");
    });
}

// Ignores letter case like the logins do, and finds cancelled accounts too.
std::optional<int> AccountActions::uidOf(Server& server, const std::string& username)
{
    return AccountActionsDetail::onServer<std::optional<int>>(server, [&](Database& database) -> std::optional<int> {
        auto user = AccountActionsDetail::userByName(database, username);
        if (!user)
            return std::nullopt;
        return static_cast<int>(AccountActionsDetail::integerOf(*user, "uid"));
    });
}

std::optional<AccountActions::Account> AccountActions::account(Server& server, int uid)
{
    return AccountActionsDetail::onServer<std::optional<Account>>(server, [&](Database& database) -> std::optional<Account> {
        auto user = AccountActionsDetail::userByUid(database, uid);
        if (!user)
            return std::nullopt;
        // The last field tells whether a password is set; it is false for an account created by
        // mobileCodeLogin until getPassword stores one.
        return Account { uid, Database::text(*user, "username"), Database::text(*user, "mobile"), Database::text(*user, "real_name"),
            Database::text(*user, "idcard"), AccountActionsDetail::integerOf(*user, "cancelled") != 0,
            !Database::text(*user, "password_hash").empty() };
    });
}

bool AccountActions::isCancelled(Server& server, int uid)
{
    auto found = account(server, uid);
    // An unknown uid gives false, the same as a live account.
    return found && found->cancelled;
}

int AccountActions::sessionCount(Server& server, int uid)
{
    return AccountActionsDetail::onServer<int>(server, [&](Database& database) { return Sessions::count(database, uid); });
}

// Opens a session with a token of the caller's choice and returns the generated re-login
// credential. A token already in use throws instead of returning an empty string that could pass
// for a credential.
std::string AccountActions::addSession(Server& server, int uid, const std::string& token)
{
    return AccountActionsDetail::onServer<std::string>(server, [&](Database& database) {
        auto auth = AccountSecrets::randomHex(16);
        if (!Sessions::add(database, uid, token, auth, server.clock().now()))
            throw std::runtime_error("sandbox: the token is already a session");
        return auth;
    });
}

// Returns nothing when the password is right, else the message to show. It also updates the
// failure count, so one call stands for one attempt.
std::optional<std::string> AccountActions::checkPassword(
    Database& database, const Database::Row& user, const std::string& password, std::int64_t now)
{
    using namespace AccountActionsDetail;
    // After a run of wrong passwords the account refuses password checks for a while.
    auto uid = integerOf(user, "uid");
    // During the lock even the right password is refused, and the attempt isn't counted. Checks
    // work again once now equals locked_until.
    if (now < integerOf(user, "locked_until"))
        return std::string("密码错误次数过多，请稍后再试");
    if (!AccountSecrets::verifyPassword(password, Database::text(user, "password_hash"))) {
        // With 4 failures stored, the next wrong password makes 4 + 1 = 5 and locks the account
        // for 900 seconds. The count returns to 0, so after the lock five more failures are needed
        // for the next one.
        if (integerOf(user, "failed_logins") + 1 >= loginFailures)
            database.run("UPDATE users SET failed_logins = 0, locked_until = ? WHERE uid = ?", { now + loginLockSeconds, uid });
        else
            database.run("UPDATE users SET failed_logins = failed_logins + 1 WHERE uid = ?", { uid });
        return std::string("密码错误");
    }
    // A right password clears the count, so just failures in a row lead to a lock.
    database.run("UPDATE users SET failed_logins = 0 WHERE uid = ?", { uid });
    return std::nullopt;
}

void registerAccountActions(HandlerTable& table)
{
    AccountActions::add(table);
    // The re-login names its account by a "uid" of its own, proved by "auth" instead of a token.
    table.addOwnSession("auto_login", AccountActionsDetail::autoLogin);
}

}
