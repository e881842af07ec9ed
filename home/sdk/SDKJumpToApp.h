#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <memory>

namespace UI {
class ViewController;
}

// Opens the page that a game's in-game SDK asked for (class methods only, no state): a game's
// detail page, the coin recharge, the customer-service centre or the rebate application.
class SDKJumpToApp {
public:
    SDKJumpToApp() = delete;

    // `action` and `param` are the hand-off's "action" and "params". Unknown actions and game
    // types outside 1 to 3 open nothing.
    static void jumpToAppointVC(const Fnd::Str& action, const Fnd::Json& param);

    // Each pushes the game detail page with the id, tab bar hidden.
    static void home_to_btGameDetail(const Fnd::Str& gameId);
    static void home_to_mobGameDetail(const Fnd::Str& gameId);
    static void home_to_h5GameDetail(const Fnd::Str& gameId);
    // Logged in: presents the recharge page (backFlag "1") full screen in its own BaseNavVC
    // over the current screen; else the login flow.
    static void home_to_goldCharge();
    static void home_to_serviceCenter();
    static void home_to_chooseRebate();
    // Presents the account login screen (no flag) full screen in its own BaseNavVC.
    static void home_to_login();

    // Pushes, animated, on the navigation controller of getCurViewController().
    static void pushVC(const std::shared_ptr<UI::ViewController>& controller);
    // The visible screen of the root tab bar's selected navigation controller.
    static std::shared_ptr<UI::ViewController> getCurViewController();
};
