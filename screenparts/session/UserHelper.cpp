/*
 * Runs the life of a user session: it restores the newest stored user, signs that user in again,
 * refreshes the profile and clears everything at the end. The current user lives in TempData, the
 * row for the next start in DBHelper's database, and the edition flags in AppDelegate. Both
 * reLogin and loginSucceeded build the user through the same check, write the row, make the user
 * current and request the profile. Requests answer later in callbacks, so code after a call must
 * not expect its effects yet; screens learn of changes through posted notification names.
 */
#include "screenparts/session/UserHelper.h"

#include "api/facades/UserApi.h"
#include "api/request/ApiFunc.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AnalyticsClient.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Holds "1" once the usage event has been sent; any other text that is neither empty nor "(null)"
// would also suppress the event.
constexpr const char* loginTgidDefaultsKey = "UMIosLoginTgid";

bool userHelperIsOk(const Fnd::Json& reply)
{
    return ToolClass::dataChangeString(reply["state"]) == "ok";
}

// A reply value copied into a text field "as received": text as it is, a number in decimal,
// anything else (missing, null, containers) nil.
Fnd::Str userHelperText(const Fnd::Json& value)
{
    if (value.isText())
        return Fnd::Str(value.text());
    if (value.isNumber())
        return Fnd::Str(ToolClass::dataChangeString(value));
    return {};
}

// Missing, null, not text, "" or "(null)".
bool userHelperIsEmptyValue(const Fnd::Json& value)
{
    return !value.isText() || value.text().empty() || value.text() == "(null)";
}

// The user of a login or registration reply's "data", or nil when it has no positive uid
// (a number, or a text of digits) or no token: such a reply starts no session.
std::shared_ptr<UserModel> userHelperSessionUser(const Fnd::Json& data)
{
    const Fnd::Json& uid = data["uid"];
    std::int64_t number = 0;
    // Ten digits always fit in 64 bits, so the text can be converted first and compared
    // afterwards: "2147483648" passes the length test but is then refused as larger than
    // INT32_MAX. Signs, spaces and longer texts leave number at 0, which is refused too.
    if (uid.isInteger())
        number = uid.int64Value();
    else if (uid.isText() && !uid.text().empty() && uid.text().size() <= 10
        && uid.text().find_first_not_of("0123456789") == std::string::npos)
        number = uid.int64Value();
    bool usableUid = number > 0 && number <= INT32_MAX;
    // The token has to arrive as text; a numeric token counts as empty here and gives no user.
    if (!usableUid || userHelperIsEmptyValue(data["token"]))
        return nullptr;
    auto user = UserModel::modelWithDict(data);
    // restoreSession only accepts a row with autologin 1, so the mark is set before callers write
    // the user to the database.
    user->autologin = 1;
    return user;
}

// Only the name travels with the notification, so observers have to fetch the new state
// themselves.
void userHelperPost(const char* name)
{
    Fnd::NotificationCenter::defaultCenter().post(name);
}

// The success callback of the edition requests: logs the reply and, when its state is "ok",
// runs `apply` with its "data" and the app's settings.
std::function<void(const Fnd::Json&)> userHelperOnOkData(std::function<void(const Fnd::Json&, AppDelegate&)> apply)
{
    // A reply in another state is logged and dropped, which leaves the settings at their earlier
    // values.
    return [apply = std::move(apply)](const Fnd::Json& reply) {
        Fnd::logDebug([&] { return "dic " + reply.dump(); });
        if (userHelperIsOk(reply))
            apply(reply["data"], AppDelegate::shared());
    };
}

// The usage event of this install's channel, once.
void userHelperReportLoginTgid()
{
    auto& defaults = Fnd::UserDefaults::standard();
    if (!userHelperIsEmptyValue(defaults.objectForKey(loginTgidDefaultsKey)))
        return;
    // An empty tgid returns before the mark is written, so the next get_userinfo reply tries
    // again.
    std::string tgid = ApiFunc::gettgid();
    if (tgid.empty())
        return;
    Svc::AnalyticsClient::shared().event("iosLoginTgid", Fnd::Str(tgid));
    defaults.setString(loginTgidDefaultsKey, Fnd::Str("1"));
}

}

void UserHelper::restoreSession(const std::function<void()>& whenLoggedOut)
{
    DBHelper database;
    database.inittables();
    auto rows = database.getOneUser();
    std::shared_ptr<UserModel> restored;
    if (rows.next() && rows.intForColumn("autologin") == 1) {
        // Starts from an empty model and fills in just what the row holds; the remaining profile
        // fields wait for getUserInfo after a successful reLogin.
        restored = UserModel::modelWithDict(Fnd::Json::object());
        restored->username = rows.stringForColumn("username");
        restored->auth = rows.stringForColumn("auth");
        restored->token = rows.stringForColumn("token");
        restored->autologin = 1;
        restored->uid = rows.intForColumn("uid");
    }
    database.close();

    if (restored) {
        // Must come before reLogin, which takes uid, auth and the row name from the current user
        // and returns at once when there is none. whenLoggedOut does not run on this path, even if
        // the server later refuses the login.
        TempData::setuserdata(restored);
        reLogin();
        return;
    }
    TempData::setuserdata(nullptr);
    if (whenLoggedOut)
        whenLoggedOut();
    getIosPersonalPopInfo();
}

// Exchanges the restored uid and auth for a fresh user. None of the failure paths touches the
// stored row, so the next restoreSession finds it as it was.
void UserHelper::reLogin()
{
    auto restored = TempData::getuserdata();
    if (!restored)
        return;
    // The row is keyed by the name of the session that was restored, not the reply's.
    Fnd::Str storedName = restored->username;
    UserApi::loginByAuth(
        restored->uid, restored->auth,
        [storedName](const Fnd::Json& reply) {
            // A refused login and an "ok" reply without a usable uid or token both end as a null
            // user and share the failure path below.
            auto user = userHelperIsOk(reply) ? userHelperSessionUser(reply["data"]) : nullptr;
            if (!user) {
                userHelperPost("loginOut");
                TempData::setuserdata(nullptr);
                getIosPersonalPopInfo();
                return;
            }
            DBHelper database;
            database.loginWithUsername(storedName, user);
            // The new user has to be current before "login" is posted and getUserInfo is called,
            // because observers and the profile reply both work on the current user.
            TempData::setuserdata(user);
            database.close();
            userHelperPost("login");
            getUserInfo();
            getIosPersonalPopInfo();
        },
        [](const HTTPError&) { TempData::setuserdata(nullptr); });
}

void UserHelper::applyUserInfo(UserModel& user, const Fnd::Json& data)
{
    // The userHelperText fields become nil when the reply lacks them, so a shorter reply clears an
    // earlier mobile or nickname instead of keeping it.
    user.tgid = Fnd::Str(Fnd::format("%@", data["tgid"]));
    user.mobile = userHelperText(data["mobile"]);
    user.pingtaibi = Fnd::Str(Fnd::format("%@", data["pingtaibi"]));
    user.idcard = userHelperText(data["idcard"]);
    user.real_name = userHelperText(data["real_name"]);
    user.user_nickname = userHelperText(data["user_nickname"]);
    user.user_icon = userHelperText(data["user_icon"]);
    user.act_num = data["act_num"].intValue();
    user.user_level = data["user_level"].intValue();
    user.integral = data["integral"].intValue();
    user.vip_show_2 = data["vip_show_2"].intValue();
}

void UserHelper::getUserInfo()
{
    UserApi::getUserInfo(
        [](const Fnd::Json& reply) {
            // Any state but "ok" ends the session in memory. The notification at the end is posted
            // in both cases, so its observers must be ready to find no current user.
            if (userHelperIsOk(reply)) {
                const Fnd::Json& data = reply["data"];
                // A reply that comes after the session ended updates nothing.
                if (auto user = TempData::getuserdata()) {
                    applyUserInfo(*user, data);
                    user->chongzhi = userHelperText(data["chongzhi"]);
                    user->vip_level = data["vip_level"].intValue();
                    TempData::setuserdata(user);
                }
                // Set even when the session has ended meanwhile, since the invitation type is kept
                // apart from the user.
                TempData::setInvitationData(data["invite_type"].intValue());
                getIosPersonalPopInfo();
            } else {
                TempData::setuserdata(nullptr);
            }
            userHelperReportLoginTgid();
            userHelperPost("UserInfoUpdateNotification");
        },
        [](const Fnd::Json&) {}, [](const HTTPError&) {});
}

void UserHelper::getVIPShow()
{
    UserApi::getVIPShow(
        userHelperOnOkData([](const Fnd::Json& data, AppDelegate& app) {
            // The cancel setting follows each "ok" reply, while the two coupon flags change only
            // when vip_show_2 is 1 and otherwise keep their last value.
            app.installUrlVipPopCancel = ToolClass::dataChangeString(data["vip_cancel"]);
            if (data["vip_show_2"].intValue() == 1) {
                app.isHaveCouponTestFightApp = ToolClass::dataChangeString(data["tf_sign_coupon"]) == "1" ? "1" : "0";
                app.isHaveCouponPersonSignApp = ToolClass::dataChangeString(data["presonal_sign_coupon"]) == "1" ? "1" : "0";
            }
        }),
        [](const Fnd::Json&) {}, [](const HTTPError&) {});
}

void UserHelper::getIosPersonalPopInfo()
{
    UserApi::getIosPersonalPopInfo(
        userHelperOnOkData([](const Fnd::Json& data, AppDelegate& app) {
            // Both settings fall back to "0" first because flag writes only meaningful values:
            // missing, null, "", "(null)" and "0" leave the "0" standing, whereas a status of "2"
            // is stored as "2".
            app.personalShow = "0";
            app.personalHaveState = "0";
            auto flag = [](const Fnd::Json& value, std::string& setting) {
                if (value.isNullOrMissing())
                    return;
                std::string text = ToolClass::dataChangeString(value);
                if (!text.empty() && text != "(null)" && text != "0")
                    setting = text;
            };
            flag(data["personal_show"], app.personalShow);
            flag(data["status"], app.personalHaveState);
            userHelperPost("UserVipInfoUpdateNotification");
        }),
        [](const HTTPError&) {});
}

void UserHelper::checkUserVipIsPayVip()
{
    UserApi::checkUserVipIsPayVip(
        userHelperOnOkData([](const Fnd::Json&, AppDelegate&) { userHelperPost("UserVipInfoUpdateNotification"); }),
        [](const Fnd::Json&) {}, [](const HTTPError&) {});
}

void UserHelper::to_login()
{
    JumpToAppointVC::home_to_login();
}

std::shared_ptr<UserModel> UserHelper::loginSucceeded(const Fnd::Json& data, const Fnd::Str& typedName, const Fnd::Str& rowName)
{
    // The check comes before any write, so an unusable reply leaves the database and the current
    // user untouched.
    auto user = userHelperSessionUser(data);
    if (!user)
        return nullptr;

    DBHelper database;
    database.inittables();
    // Only a nil rowName falls back to the model's username; an empty but non-nil one is used as
    // the key as it stands.
    database.loginWithUsername(rowName.isNil() ? user->username : rowName, user);
    if (!typedName.isNil() && !typedName.isEmpty())
        database.insertAcc(typedName);
    // Has to precede getUserInfo and "login", whose receivers look up the current user.
    TempData::setuserdata(user);
    database.close();

    getUserInfo();
    userHelperPost("login");
    return user;
}

void UserHelper::endSession()
{
    // Without a current user there is no row name to work with, so the database is skipped;
    // "loginOut" is still posted.
    if (auto user = TempData::getuserdata()) {
        DBHelper database;
        database.inittables();
        database.logout(user->username);
        database.loginWithUsername(user->username, nullptr);
        database.close();
    }
    TempData::setuserdata(nullptr);
    userHelperPost("loginOut");
}
