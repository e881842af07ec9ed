#pragma once

#include "app/TourRunner.h"
#include "platform/foundation/Str.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <string_view>

class BTGameDetailVC;
class HomeVC;

namespace UI {
class TextField;
}

namespace ZenthoApp {

// Taps a tab; true when the tab is then selected.
bool tourShowTab(TourRunner& tour, size_t index);

// True when the controller on top is of that class or derives from it.
bool tourTopIs(TourRunner& tour, std::string_view className);

// Pushes a screen on the navigation stack on top; true when it is then on top.
bool tourPush(TourRunner& tour, const std::shared_ptr<UI::ViewController>& screen);

// Taps a field and types into it through the window's input path.
bool tourType(TourRunner& tour, const std::shared_ptr<UI::TextField>& field, const std::string& text);

// Goes back (as Escape does) until no screen is presented over the tab bar.
bool tourBackToTabs(TourRunner& tour);

// Agrees to the consent and closes the server's pop-ups, as a person would.
bool tourClosePopUps(TourRunner& tour);

// Takes away the pop-ups that the home tab lays over the window (after a login, a refresh of
// the user, a claim); some lie over the tab bar.
void tourRemoveHomePopUps(TourRunner& tour);

// The home tab, shown, with no pop-up of the home tab left over it.
std::shared_ptr<HomeVC> tourHome(TourRunner& tour);

// Closes the gift pop-ups left on screen.
bool tourCloseGiftPopUps(TourRunner& tour);

// A game's detail page from the sample catalogue on one of its tabs (0 welfare, 1 activity,
// 2 gifts), pushed on the home tab; the reservation state, when given, as the reservation
// lists open it.
std::shared_ptr<BTGameDetailVC> tourGameDetail(TourRunner& tour, const char* gameid, int tab, const char* reserveState = nullptr);

// A demo user logged in, on the home tab with its stack and pop-ups (a returning user's
// welcome) gone.
bool tourLogInAtHome(TourRunner& tour, const char* name, const char* password);

// The controller on top as that class, or null.
template<class Screen>
std::shared_ptr<Screen> tourTop(TourRunner& tour)
{
    return std::dynamic_pointer_cast<Screen>(tour.topViewController());
}

// A per-type detail page of the sample catalogue, pushed directly on the home tab (no route
// opens it).
template<class Page>
bool tourTypeDetail(TourRunner& tour, const char* gameid)
{
    if (!tourHome(tour))
        return false;
    auto top = tour.topViewController();
    auto navigation = top ? top->navigationController() : nullptr;
    if (!navigation)
        return false;
    navigation->popToRootViewController(false);
    auto page = Page::make();
    page->setGameid(Fnd::Str(gameid));
    return tourPush(tour, page) && page->headView != nullptr;
}

// A page pushed for the logged-in `name` (demo001 / demo123, demo002 / demo456).
template<class Screen>
std::shared_ptr<Screen> tourPageOf(TourRunner& tour, const char* name, const char* password, std::shared_ptr<Screen> page)
{
    if (!tourLogInAtHome(tour, name, password) || !tourPush(tour, page))
        return nullptr;
    return page;
}

}
