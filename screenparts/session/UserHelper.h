#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string>

namespace Fnd {
class Json;
}
class GameModel;
class UserModel;

// The client's session life: the silent re-login at start, the refresh of the user's data,
// the server-driven edition flags, the hop to the login screen, the after-login sequence
// every login and registration screen runs, the end of a session, and the download button
// of every game cell. Class methods only; effects arrive later in reply blocks on the main
// run loop.
class UserHelper {
public:
    UserHelper() = delete;

    // The home tab's start: creates missing tables, reads the newest user row; a row with
    // autologin 1 becomes the (restored) current user and reLogin runs; otherwise the
    // current user is nil, `whenLoggedOut` runs (the home tab's offers), then
    // getIosPersonalPopInfo.
    static void restoreSession(const std::function<void()>& whenLoggedOut = {});

    // "auto_login" with the current user's uid and auth (busy indicator shown); a reply that is
    // not "ok", or has no positive uid or no token, ends the restored session.
    static void reLogin();
    // "get_userinfo": copies the reply's fields into the current user.
    static void getUserInfo();
    // Copies a "get_userinfo" reply's data into the user: tgid and pingtaibi as "%@" shows
    // them, mobile, idcard, real_name, user_nickname and user_icon, and the numbers act_num,
    // user_level, integral and vip_show_2.
    static void applyUserInfo(UserModel& user, const Fnd::Json& data);
    // "ios_vip_pop": installUrlVipPopCancel, isHaveCouponTestFightApp, isHaveCouponPersonSignApp.
    static void getVIPShow();
    // "ios_personal_pop": personalShow, personalHaveState; posts "UserVipInfoUpdateNotification".
    static void getIosPersonalPopInfo();
    // "uservip_check_vip_pay": posts "UserVipInfoUpdateNotification" on "ok".
    static void checkUserVipIsPayVip();
    // Opens the login flow over the visible screen (JumpToAppointVC::home_to_login).
    static void to_login();

    // Steps 1-6 of the after-login sequence for a reply's "data": the model (autologin 1), the user row
    // keyed by `rowName` (default: the model's username), `typedName` inserted/refreshed in table acc,
    // the model made current, getUserInfo, "login" posted. Returns the new current user, or nil
    // (and nothing done) when "data" has no positive uid (number or text of digits) or no token.
    static std::shared_ptr<UserModel> loginSucceeded(const Fnd::Json& data, const Fnd::Str& typedName, const Fnd::Str& rowName = Fnd::Str());

    // Ends the session as the user centre's logout and the cancellation do: current user cleared,
    // the row's autologin 0 and rewritten without a user, "loginOut" posted.
    static void endSession();

    // The download button of a game cell: from the session and the game's fields, opens the
    // login flow, plays an H5 game, toasts why the game cannot be installed, or installs it.
    static void directDownload(std::shared_ptr<GameModel> game);
    // Adds the install-help pop-up and an invisible web view loading the game's install link
    // to the container (the visible screen's tab bar controller, else its navigation
    // controller). A link off the platform's hosts is refused with a log line.
    static void installGame(std::shared_ptr<GameModel> game);

    // The H5 player's address: game_download_url + "&token=%@&uid=%d" with every "token=&"
    // and "uid=&" removed; the session goes only to an https platform address
    // (PlatformHosts::isPlatformURL; else the address alone).
    static std::string h5PlayAddress(const Fnd::Str& downloadUrl, const Fnd::Str& token, int uid);
};
