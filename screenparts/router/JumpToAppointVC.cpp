/*
 * Turns a jump type with its parameters into an open screen. jumpToAppointVC picks the operation
 * and converts the parameters; the operation checks the login where needed, makes the screen and
 * mostly hands it to routerOpen, which presents or pushes it by the back flag. Feature screens
 * come from the slots of ScreenOpeners, and an unfilled slot gives a null screen that opens
 * nothing. The login flow, the returning-user page and the share page take their own way. As the
 * program starts, home_to_login is also registered with BaseVC as its login opener.
 */
#include "screenparts/router/JumpToAppointVC.h"

#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/router/ScreenOpeners.h"
#include "screenparts/screens/GameGuideVC.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

namespace {

// A jump parameter handed on as the target's text property: texts as they are, a missing
// or null value as nil, anything else as "%@" shows it.
Fnd::Str routerParamText(const Fnd::Json& value)
{
    // Tested before the description is taken, so an absent value reaches the target as nil and not
    // as some text for null.
    if (value.isNullOrMissing())
        return Fnd::Str::nil();
    if (value.isText())
        return Fnd::Str(value.text());
    return Fnd::Str(value.description());
}

// Missing, null, not text, of length 0, or "(null)".
bool routerIsEmptyText(const Fnd::Json& value)
{
    // The order matters: the text is read only once the value is known to be text.
    return !value.isText() || value.text().empty() || value.text() == "(null)";
}

// True means the login flow was started and the caller must return. The jump itself is not
// remembered, so it does not resume after the login.
bool routerNeedsLogin()
{
    if (TempData::getuserdata())
        return false;
    JumpToAppointVC::home_to_login();
    return true;
}

// Presented full screen in its own BaseNavVC for "1", pushed with the tab bar hidden otherwise.
void routerOpen(const std::shared_ptr<BaseVC>& screen, const Fnd::Str& backFlag)
{
    // MAKE_SCREEN answers null for a slot nobody filled.
    if (!screen)
        return;
    // Set before the screen is shown, so that the screen can tell how it was opened and close the
    // same way.
    screen->backFlag = backFlag;
    if (backFlag == "1") {
        auto navigation = BaseNavVC::make(screen);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        // With no screen to present over, the new one is dropped; there is no fallback to pushing.
        if (auto presenter = ToolClass::getCurrentVC())
            presenter->presentViewController(navigation, true);
        return;
    }
    // Has to be set before the push, because the navigation controller reads it while pushing.
    screen->setHidesBottomBarWhenPushed(true);
    JumpToAppointVC::pushVC(screen);
}

}

void JumpToAppointVC::jumpToAppointVC(const Fnd::Str& type, const Fnd::Json& param, const Fnd::Str& backFlag)
{
    // Compares the type exactly, first match wins, so a key must be spelled here as the server
    // sends it. The share, login and openBrowser branches do not use backFlag.
    if (type == "gameinfo") {
        int gameType = param["game_type"].intValue();
        // Formatting turns a numeric id into the text that the detail screen's slot takes. A game
        // type other than 1, 2 or 3 opens nothing.
        Fnd::Str gameId(Fnd::format("%@", param["gameid"]));
        if (gameType == 1)
            home_to_btGameDetail(gameId, backFlag);
        else if (gameType == 2)
            home_to_mobGameDetail(gameId, backFlag);
        else if (gameType == 3)
            home_to_h5GameDetail(gameId, backFlag);
    } else if (type == "activityinfo") {
        home_to_actDetail(param["newsid"], backFlag);
    } else if (type == "url") {
        home_to_webVC(routerParamText(param["target_url"]), backFlag);
    } else if (type == "reward") {
        home_to_chooseRebate(backFlag);
    } else if (type == "gamelist") {
        home_to_gameCollect(routerParamText(param["game_list_id"]), backFlag);
    } else if (type == "gonglv") {
        home_to_glVC(backFlag);
    } else if (type == "inivite" || type == "share_web_page") {
        home_to_share();
    } else if (type == "gamecenter") {
        // The 0 fills classifyShow, which home_to_gameCenter ignores.
        home_to_gameCenter(param["game_type"].intValue(), 0, backFlag);
    } else if (type == "kefu") {
        home_to_serviceCenter(backFlag);
    } else if (type == "gold") {
        home_to_goldCharge(backFlag);
    } else if (type == "appopinion") {
        home_to_submitSuggest(backFlag);
    } else if (type == "transfer") {
        home_to_transfer(backFlag);
    } else if (type == "login") {
        home_to_login();
    } else if (type == "openBrowser") {
        openSafrai(routerParamText(param["browser_url"]));
    } else if (type == "trial") {
        to_trial(param, backFlag);
    } else if (type == "user_cert") {
        to_user_cert(Fnd::Str(ToolClass::dataChangeString(param["page_id"])), backFlag);
    } else if (type == "vip_center") {
        to_vip_center(backFlag);
    } else if (type == "strategy_info") {
        // The id is formatted into text first because to_activityInfo accepts only text: a bare
        // number would count as empty and open the list instead of the article.
        to_activityInfo(Fnd::Json(Fnd::format("%@", param["newsid"])), backFlag);
    }
}

void JumpToAppointVC::home_to_btGameDetail(const Fnd::Str& gameId, const Fnd::Str& backFlag)
{
    routerOpen(MAKE_SCREEN(gameDetail, gameId), backFlag);
}

void JumpToAppointVC::home_to_mobGameDetail(const Fnd::Str& gameId, const Fnd::Str& backFlag)
{
    home_to_btGameDetail(gameId, backFlag);
}

void JumpToAppointVC::home_to_h5GameDetail(const Fnd::Str& gameId, const Fnd::Str& backFlag)
{
    home_to_btGameDetail(gameId, backFlag);
}

void JumpToAppointVC::home_to_actDetail(const Fnd::Json&, const Fnd::Str&) { }

void JumpToAppointVC::home_to_webVC(const Fnd::Str& url, const Fnd::Str& backFlag)
{
    auto screen = QJWebVC::make();
    screen->webURL = url;
    routerOpen(screen, backFlag);
}

void JumpToAppointVC::home_to_userRecallPage()
{
    auto current = ToolClass::getCurrentViewController();
    if (!current)
        return;
    // Does not use routerOpen, as the page must be presented by the tab bar controller or, without
    // one, the navigation controller, not by the top screen itself. With neither, the method
    // returns before making the page.
    std::shared_ptr<UI::ViewController> presenter = current->tabBarController();
    if (!presenter)
        presenter = current->navigationController();
    if (!presenter)
        return;
    auto page = QJWebVC::make();
    page->webURL = AppDelegate::shared().userRecallUrl;
    // Set by hand because routerOpen, which normally sets it, is bypassed; it tells the page that
    // it was presented.
    page->backFlag = "1";
    auto navigation = BaseNavVC::make(page);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    presenter->presentViewController(navigation, true);
}

void JumpToAppointVC::home_to_glVC(const Fnd::Str& backFlag) { routerOpen(GameGuideVC::make(), backFlag); }

void JumpToAppointVC::home_to_gameCollect(const Fnd::Str& gameListId, const Fnd::Str& backFlag)
{
    routerOpen(MAKE_SCREEN(gameCollect, gameListId), backFlag);
}

void JumpToAppointVC::home_to_gameCollectDiscountZone(const Fnd::Str& gameListId, const Fnd::Str& backFlag)
{
    routerOpen(MAKE_SCREEN(gameCollectDiscountZone, gameListId), backFlag);
}

void JumpToAppointVC::home_to_chooseRebate(const Fnd::Str& backFlag)
{
    routerOpen(MAKE_SCREEN(chooseRebate), backFlag);
}

void JumpToAppointVC::home_to_gameCenter(int gameType, int, const Fnd::Str& backFlag)
{
    routerOpen(MAKE_SCREEN(gameTypeClassify, gameType), backFlag);
}

void JumpToAppointVC::home_to_serviceCenter(const Fnd::Str& backFlag) { routerOpen(MAKE_SCREEN(serviceCenter), backFlag); }

void JumpToAppointVC::home_to_goldCharge(const Fnd::Str& backFlag)
{
    // Checked before the screen is made, so nothing is built for a user who is not logged in. The
    // other login operations follow the same order.
    if (routerNeedsLogin())
        return;
    routerOpen(MAKE_SCREEN(recharge), backFlag);
}

void JumpToAppointVC::home_to_submitSuggest(const Fnd::Str& backFlag)
{
    if (routerNeedsLogin())
        return;
    routerOpen(MAKE_SCREEN(appSuggest), backFlag);
}

void JumpToAppointVC::home_to_transfer(const Fnd::Str& backFlag)
{
    if (routerNeedsLogin())
        return;
    routerOpen(MAKE_SCREEN(moveGame), backFlag);
}

void JumpToAppointVC::to_vip_center(const Fnd::Str& backFlag)
{
    if (routerNeedsLogin())
        return;
    routerOpen(MAKE_SCREEN(vipCenter), backFlag);
}

void JumpToAppointVC::to_user_cert(const Fnd::Str& pageId, const Fnd::Str& backFlag)
{
    if (routerNeedsLogin())
        return;
    // The type is 0 for this voluntary route; compelUserCert passes 1 to the same slot.
    routerOpen(MAKE_SCREEN(verifyRealName, 0, pageId), backFlag);
}

void JumpToAppointVC::to_activityInfo(const Fnd::Json& articleId, const Fnd::Str& backFlag)
{
    if (routerNeedsLogin())
        return;
    // Also catches "(null)", the text that formatting a missing id can leave behind.
    if (routerIsEmptyText(articleId)) {
        routerOpen(MAKE_SCREEN(strategyList), backFlag);
        return;
    }
    routerOpen(MAKE_SCREEN(strategyDetail, Fnd::Str(articleId.text())), backFlag);
}

void JumpToAppointVC::to_trial(const Fnd::Json& param, const Fnd::Str& backFlag)
{
    int list = param["trial_list"].intValue();
    // A missing "trial_list" reads as 0, so a parameter with only "trial_id" opens that trial. A
    // value such as 2 matches neither branch.
    if (list == 0) {
        routerOpen(MAKE_SCREEN(trialDetail, param["trial_id"].intValue()), backFlag);
    } else if (list == 1) {
        routerOpen(MAKE_SCREEN(trialList), backFlag);
    }
}

void JumpToAppointVC::home_to_share()
{
    if (routerNeedsLogin())
        return;
    // Pushed directly and not through routerOpen, so neither the back flag nor the hiding of the
    // tab bar is set here.
    if (auto screen = MAKE_SCREEN(share))
        pushVC(screen);
}

void JumpToAppointVC::home_to_share1(const Fnd::Json&)
{
    if (auto screen = MAKE_SCREEN(share))
        pushVC(screen);
}

void JumpToAppointVC::openSafrai(const Fnd::Str& url)
{
    // routerParamText gives nil for a missing "browser_url", so such a jump ends here.
    if (url.isNil() || url.isEmpty())
        return;
    Fnd::Application::shared().openURL(url.utf8());
}

// Screens of the kernel open the login flow through BaseVC::to_login.
static const bool jumpToAppointLoginOpenerSet = (BaseVC::setLoginOpener(&JumpToAppointVC::home_to_login), true);

void JumpToAppointVC::home_to_login()
{
    // Only the exact text "1" counts as mainland; an unset or different value leads to the account
    // login screen.
    bool mainland = AppDelegate::shared().is_cn_ip == "1";
    auto presenter = ToolClass::getCurrentViewController();
    // The router answers none of the delegate's callbacks, so no delegate is set.
    std::shared_ptr<UI::ViewController> login = mainland ? MAKE_SCREEN(mobileRegister, Fnd::Str("1")) : MAKE_SCREEN(login, Fnd::Str("1"));
    // Null when the chosen slot is unfilled; the other login screen is not tried in its place.
    if (!login)
        return;
    auto navigation = BaseNavVC::make(login);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    if (presenter)
        presenter->presentViewController(navigation, true);
}

bool JumpToAppointVC::compelUserCert(const Fnd::Str& backFlag)
{
    // Outside the mainland the demand never applies, so the caller may go on at once.
    if (AppDelegate::shared().is_cn_ip != "1")
        return false;
    auto user = TempData::getuserdata();
    // Only a stored user with a non-empty real name passes. When nobody is logged in, the
    // verification screen is opened too, without the login flow.
    if (user && !user->real_name.isNil() && !user->real_name.isEmpty())
        return false;
    routerOpen(MAKE_SCREEN(verifyRealName, 1, Fnd::Str("")), backFlag);
    return true;
}

void JumpToAppointVC::pushVC(const std::shared_ptr<UI::ViewController>& controller) { ToolClass::pushVC(controller); }

std::shared_ptr<UI::ViewController> JumpToAppointVC::getCurViewController()
{
    return ToolClass::getCurViewController();
}
