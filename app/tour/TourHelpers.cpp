/*
 * Moves a guided run of the app between screens: it drives taps, typing and back navigation
 * through TourRunner and reports success as a bool or a non-null page. The helpers build on one
 * another: a game page or a login goes through tourHome(), which first clears overlays and
 * presented screens through tourBackToTabs(), then the home pop-ups, then the navigation stack.
 * Nothing is kept here between calls; the shared state is the window and its controllers, so each
 * helper looks up the top controller or view afresh.
 */
#include "app/tour/TourHelpers.h"

#include "screenparts/session/UserHelper.h"
#include "api/facades/UserApi.h"
#include "screenparts/comments/CommentRuleView.h"
#include "shell/AppPopCollectionView.h"
#include "screenparts/popups/CommonPopupView.h"
#include "gamedetail/BTGameDetailVC.h"
#include "gamedetail/gifts/GiftPopView.h"
#include "home/HomeVC.h"
#include "platform/desktop/InputRouter.h"
#include "platform/services/PhotoBrowserView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "rebate/HistoryView.h"
#include "rebate/MoveGameSubAccountView.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeRuleView2.h"
#include "usercenter/CenterView.h"
#include "usercenter/PersonalInfoGuidePopView.h"
#include "welfare/PointExchangeView.h"

#include <memory>
#include <string>
#include <string_view>

namespace ZenthoApp {

namespace {

    // Takes off the window what earlier steps leave over every screen: the older "my" panel, the
    // points shop's exchange sheet (a login shows it again), the rebate form's history picker, the
    // purchase rules, the comment reward rules, the transfer form's sub-account chooser and the price
    // sheet with its keyboard.
    void tourRemoveLeftovers(TourRunner& tour)
    {
        for (const char* name : { CenterView::staticClassName(), PointExchangeView::staticClassName(), HistoryView::staticClassName(),
                 TradeRuleView2::staticClassName(), CommentRuleView::staticClassName(), MoveGameSubAccountView::staticClassName(),
                 Svc::PhotoBrowserView::staticClassName() }) {
            // Searches again after each removal, so several copies of one view all go; the loop
            // ends when find() returns null.
            while (auto view = tour.find(name))
                view->removeFromSuperview();
        }
        while (auto sheet = std::dynamic_pointer_cast<TradeModifyPriceView>(tour.find(TradeModifyPriceView::staticClassName()))) {
            // Both fields give up the keyboard while the sheet is still in the window; taking the
            // sheet away first would leave that to the removal.
            sheet->priceText->resignFirstResponder();
            sheet->codeText->resignFirstResponder();
            sheet->removeFromSuperview();
        }
    }

}

bool tourShowTab(TourRunner& tour, size_t index)
{
    auto tabs = tour.rootTabs();
    return tabs && tour.tapTab(index) && tour.settle() && tabs->selectedIndex() == index;
}

bool tourTopIs(TourRunner& tour, std::string_view className)
{
    auto top = tour.topViewController();
    return top && top->isKindOfClassNamed(className);
}

bool tourPush(TourRunner& tour, const std::shared_ptr<UI::ViewController>& screen)
{
    // The stack is taken from whatever is on top now, so a push after a push lands on the same
    // stack. With no navigation controller on top, nothing is pushed.
    auto top = tour.topViewController();
    auto navigation = top ? top->navigationController() : nullptr;
    if (!navigation)
        return false;
    navigation->pushViewController(screen, true);
    // Compares the object, not its class: another page of the same class on top counts as failure.
    return tour.settle() && tour.topViewController() == screen;
}

bool tourType(TourRunner& tour, const std::shared_ptr<UI::TextField>& field, const std::string& text)
{
    if (!field || !tour.tap(field))
        return false;
    // Empties the field first, so the text replaces what was there: typing "100" over "80" gives
    // "100", not "80100".
    while (!field->text().isEmpty()) {
        if (!tour.input().deleteBackward())
            return false;
    }
    return tour.input().insertText(text);
}

bool tourBackToTabs(TourRunner& tour)
{
    tourRemoveLeftovers(tour);
    // Each pass looks before it closes, so the fifth pass can still close a screen but no longer
    // confirm it. If each pass closes one, four stacked screens end in true on the fifth look.
    for (int i = 0; i < 5; ++i) {
        auto tabs = tour.rootTabs();
        if (!tabs)
            return false;
        if (!tabs->presentedViewController())
            return true;
        // An overlay an earlier step left over the screen keeps back from going (its own
        // buttons would close it): the screen goes with it.
        if (!tour.input().goBack())
            tabs->dismissViewController(false);
        tour.settle();
    }
    return false;
}

bool tourClosePopUps(TourRunner& tour)
{
    // One pop-up goes per pass, the consent before the others, and the search starts over because
    // closing one may reveal the next.
    for (int i = 0; i < 5; ++i) {
        std::shared_ptr<UI::Button> button;
        if (auto consent = std::dynamic_pointer_cast<PersonalInfoGuidePopView>(
                tour.find(PersonalInfoGuidePopView::staticClassName())))
            button = consent->agreeButton();
        else if (auto pop = std::dynamic_pointer_cast<AppPopCollectionView>(
                     tour.find(AppPopCollectionView::staticClassName())))
            button = pop->closeButton;
        else if (auto common
            = std::dynamic_pointer_cast<CommonPopupView>(tour.find(CommonPopupView::staticClassName())))
            button = common->closeButton;
        else
            break;
        if (!tour.tap(button) || !tour.settle())
            return false;
    }
    // Reaching here by the break or after five passes proves nothing by itself, so all three kinds
    // are looked up again, and the first tab must be the selected one.
    return !tour.find(PersonalInfoGuidePopView::staticClassName())
        && !tour.find(AppPopCollectionView::staticClassName())
        && !tour.find(CommonPopupView::staticClassName()) && tour.rootTabs()
        && tour.rootTabs()->selectedIndex() == 0;
}

void tourRemoveHomePopUps(TourRunner& tour)
{
    for (const char* popUp : { "GetSuccessView", "UpdateView", "UserGoHomeView", "UserRecallView", "ZRPopCouponView_1", "ZRPopCouponView_2",
             "SignAppUserGetCouponView", "BankDateChoseView" }) {
        while (auto view = tour.find(popUp))
            view->removeFromSuperview();
    }
}

std::shared_ptr<HomeVC> tourHome(TourRunner& tour)
{
    // A tap on the selected Home tab selects nothing (it scrolls the pages up).
    if (!tourBackToTabs(tour))
        return nullptr;
    // Goes before the tab is tapped, since a pop-up over the tab bar would be in the way of the
    // tap.
    tourRemoveHomePopUps(tour);
    if (tour.rootTabs()->selectedIndex() != 0 && !tourShowTab(tour, 0))
        return nullptr;
    auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(tour.rootTabs()->selectedViewController());
    if (!navigation || navigation->viewControllers().empty())
        return nullptr;
    // Popped without animation, so the front controller returned below is the one showing. The
    // result is null if that root is not a HomeVC.
    navigation->popToRootViewController(false);
    tour.settle();
    return std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front());
}

bool tourCloseGiftPopUps(TourRunner& tour)
{
    while (auto gift = std::dynamic_pointer_cast<GiftPopView>(tour.find(GiftPopView::staticClassName()))) {
        if (!tour.tap(gift->closeButton()) || !tour.settle())
            return false;
    }
    return true;
}

std::shared_ptr<BTGameDetailVC> tourGameDetail(TourRunner& tour, const char* gameid, int tab, const char* reserveState)
{
    if (!tourHome(tour))
        return nullptr;
    auto top = tour.topViewController();
    auto navigation = top ? top->navigationController() : nullptr;
    if (!navigation)
        return nullptr;
    navigation->popToRootViewController(false);
    auto page = BTGameDetailVC::make();
    // The id and the reservation state are set before the push, so the page has them when it is
    // shown.
    page->setGameid(Fnd::Str(gameid));
    if (reserveState)
        page->setReserveState(Fnd::Str(reserveState));
    if (!tourPush(tour, page) || !page->headView)
        return nullptr;
    // Indexed by `tab`, which must be below 3: 2 taps gameGiftBtn, while 0 taps nothing and keeps
    // the tab the page opens on.
    const std::shared_ptr<UI::Button> tabs[] = { page->gameWelfareBtn, page->gameActBtn, page->gameGiftBtn };
    if (tab > 0 && (!tour.tap(tabs[tab]) || !tour.advance(1)))
        return nullptr;
    return page;
}

bool tourLogInAtHome(TourRunner& tour, const char* name, const char* password)
{
    if (!tourBackToTabs(tour))
        return false;
    bool loggedIn = false;
    UserApi::loginWithUsername(Fnd::Str(name), Fnd::Str(password),
        [&loggedIn, name](const Fnd::Json& reply) {
            loggedIn = UserHelper::loginSucceeded(reply["data"], Fnd::Str(name)) != nullptr;
        },
        {});
    // loggedIn is read only after settle(), because the reply's callback sets it. tourHome() comes
    // last to clear the pop-ups that the login itself brings up.
    return tour.settle() && loggedIn && tourHome(tour);
}

}
