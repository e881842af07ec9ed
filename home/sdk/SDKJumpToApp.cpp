/*
 * Maps the action text of a hand-off to a screen and brings it up by one of two routes. Game
 * detail, customer service and rebate screens are pushed through pushVC, while recharge and login
 * are presented modally in a navigation controller of their own. jumpToAppointVC only dispatches;
 * the home_to methods hold the routes and can be called directly. The recharge also depends on the
 * current user in TempData.
 */
#include "home/sdk/SDKJumpToApp.h"

#include "account/LoginVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "messages/ServiceVC.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ViewController.h"
#include "rebate/ChooseApplyGameTypeVC.h"
#include "recharge/RechargeVC.h"

namespace {

// Presents the screen full screen, animated, in its own BaseNavVC over the current screen.
void sdkJumpPresentWrapped(const std::shared_ptr<UI::ViewController>& screen)
{
    // Without a current screen there is nothing to present over, so the request is logged and
    // dropped before a navigation controller is made.
    auto current = ToolClass::getCurrentVC();
    if (!current) {
        Fnd::log("SDKJumpToApp: no screen to present from");
        return;
    }
    auto navigation = BaseNavVC::make(screen);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    current->presentViewController(navigation, true);
}

// The three game kinds share this route; the page receives the id but not the game type.
void sdkJumpPushGameDetail(const Fnd::Str& gameId)
{
    auto screen = BTGameDetailVC::make();
    screen->setGameid(gameId);
    screen->setHidesBottomBarWhenPushed(true);
    SDKJumpToApp::pushVC(screen);
}

}

void SDKJumpToApp::jumpToAppointVC(const Fnd::Str& action, const Fnd::Json& param)
{
    Fnd::log(Fnd::format("page %@", action));
    if (action == "action_sdk_jump_game_detail") {
        int gameType = param["game_type"].intValue();
        // The id is formatted into text, as the detail page takes a Str.
        Fnd::Str gameId = Fnd::format("%@", param["gameid"]);
        Fnd::log(Fnd::format("gameid %@", gameId));
        if (gameType == 1)
            home_to_btGameDetail(gameId);
        else if (gameType == 2)
            home_to_mobGameDetail(gameId);
        else if (gameType == 3)
            home_to_h5GameDetail(gameId);
    } else if (action == "action_sdk_jump_pay_gold") {
        home_to_goldCharge();
    } else if (action == "action_sdk_jump_customer_service_center") {
        home_to_serviceCenter();
    } else if (action == "action_sdk_jump_rebates_center") {
        home_to_chooseRebate();
    }
}

void SDKJumpToApp::home_to_btGameDetail(const Fnd::Str& gameId) { sdkJumpPushGameDetail(gameId); }
void SDKJumpToApp::home_to_mobGameDetail(const Fnd::Str& gameId) { sdkJumpPushGameDetail(gameId); }
void SDKJumpToApp::home_to_h5GameDetail(const Fnd::Str& gameId) { sdkJumpPushGameDetail(gameId); }

void SDKJumpToApp::home_to_goldCharge()
{
    // The user is looked up at the moment of the call. Login takes the place of the recharge, and
    // nothing here resumes the recharge afterwards.
    if (!TempData::getuserdata()) {
        home_to_login();
        return;
    }
    auto recharge = RechargeVC::make();
    // Set before presenting, so the page already has the flag when it comes up.
    recharge->backFlag = "1";
    sdkJumpPresentWrapped(recharge);
}

void SDKJumpToApp::home_to_serviceCenter()
{
    auto screen = ServiceVC::make();
    // Has to be set before the push, which is when the tab bar is hidden.
    screen->setHidesBottomBarWhenPushed(true);
    pushVC(screen);
}

void SDKJumpToApp::home_to_chooseRebate()
{
    auto screen = ChooseApplyGameTypeVC::make();
    screen->setHidesBottomBarWhenPushed(true);
    pushVC(screen);
}

void SDKJumpToApp::home_to_login()
{
    sdkJumpPresentWrapped(LoginVC::make());
}

void SDKJumpToApp::pushVC(const std::shared_ptr<UI::ViewController>& controller) { ToolClass::pushVC(controller); }

std::shared_ptr<UI::ViewController> SDKJumpToApp::getCurViewController() { return ToolClass::getCurViewController(); }
