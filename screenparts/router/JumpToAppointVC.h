#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>

namespace UI {
class ViewController;
}

// The screen router: opens screens by jump type (class methods only, no state).
//
// Every single-target operation takes the back flag F: "1" presents the screen full screen in
// its own BaseNavVC over the top screen (it then closes by dismissing); anything else pushes
// it, tab bar hidden, onto the selected tab's navigation controller (it closes by popping).
// Operations marked "login" run the login flow instead while nobody is logged in.
class JumpToAppointVC {
public:
    JumpToAppointVC() = delete;

    // Opens the target of a server-described jump: `type` is the record's page type, `param`
    // its parameter dictionary. Unknown types and out-of-range values are ignored.
    static void jumpToAppointVC(const Fnd::Str& type, const Fnd::Json& param, const Fnd::Str& backFlag);

    // The game detail page for each game type (all three open BTGameDetailVC).
    static void home_to_btGameDetail(const Fnd::Str& gameId, const Fnd::Str& backFlag);
    static void home_to_mobGameDetail(const Fnd::Str& gameId, const Fnd::Str& backFlag);
    static void home_to_h5GameDetail(const Fnd::Str& gameId, const Fnd::Str& backFlag);
    // Accepted, but there is no activity detail page: opens nothing.
    static void home_to_actDetail(const Fnd::Json& newsId, const Fnd::Str& backFlag);
    static void home_to_webVC(const Fnd::Str& url, const Fnd::Str& backFlag);
    // The returning-user page (the application delegate's userRecallUrl, back flag "1"),
    // presented full screen by the top screen's tab bar controller, else its navigation one.
    static void home_to_userRecallPage();
    static void home_to_glVC(const Fnd::Str& backFlag);
    static void home_to_gameCollect(const Fnd::Str& gameListId, const Fnd::Str& backFlag);
    static void home_to_gameCollectDiscountZone(const Fnd::Str& gameListId, const Fnd::Str& backFlag);
    static void home_to_chooseRebate(const Fnd::Str& backFlag);
    // classifyShow is not used.
    static void home_to_gameCenter(int gameType, int classifyShow, const Fnd::Str& backFlag);
    static void home_to_serviceCenter(const Fnd::Str& backFlag);
    // Login.
    static void home_to_goldCharge(const Fnd::Str& backFlag);
    static void home_to_submitSuggest(const Fnd::Str& backFlag);
    static void home_to_transfer(const Fnd::Str& backFlag);
    static void to_vip_center(const Fnd::Str& backFlag);
    static void to_user_cert(const Fnd::Str& pageId, const Fnd::Str& backFlag);
    // Login. The article; the article list when the id is empty (missing, null, not text,
    // "" or "(null)").
    static void to_activityInfo(const Fnd::Json& articleId, const Fnd::Str& backFlag);
    // "trial_list" 0 or missing: the trial of "trial_id"; 1: the trial list; else nothing.
    static void to_trial(const Fnd::Json& param, const Fnd::Str& backFlag);
    // Login. The share page, pushed.
    static void home_to_share();
    // The share page, pushed, without a login; the argument is not used.
    static void home_to_share1(const Fnd::Json& unused);

    // Asks the system to open the URL outside the client.
    static void openSafrai(const Fnd::Str& url);

    // Presents the login flow full screen in its own BaseNavVC over the top screen: the
    // mobile-number screen for a mainland address, else the account login screen.
    static void home_to_login();

    // The real-name demand before paying: true when it opened the verification screen (the
    // caller then stops). Only for a mainland address and a user without a real name.
    static bool compelUserCert(const Fnd::Str& backFlag);

    // Pushes (animated) onto the navigation controller of getCurViewController().
    static void pushVC(const std::shared_ptr<UI::ViewController>& controller);
    // The visible screen of the root tab bar's selected navigation controller.
    static std::shared_ptr<UI::ViewController> getCurViewController();
};
