#include "app/TourSteps.h"

#include "app/TourRunner.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/screens/ServiceClauseVC.h"
#include "core/shell/AppCenterView.h"
#include "core/shell/AppPopCollectionView.h"
#include "core/shell/CommonPopupView.h"
#include "core/shell/KBTabbarController.h"
#include "platform/desktop/InputRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "usercenter/PersonalInfoGuidePopView.h"

namespace ZenthoApp {

namespace {

    // Taps a tab; true when the tab is then selected.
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

    // Goes back (as Escape does) until no screen is presented over the tab bar.
    bool tourBackToTabs(TourRunner& tour)
    {
        for (int i = 0; i < 5; ++i) {
            auto tabs = tour.rootTabs();
            if (!tabs)
                return false;
            if (!tabs->presentedViewController())
                return true;
            tour.input().goBack();
            tour.settle();
        }
        return false;
    }

}

const std::vector<TourStep>& tourSteps()
{
    static const std::vector<TourStep> steps = {
        // What the start shows: the privacy consent (first start) or the server's pop-up over home.
        { "launch", [](TourRunner&) { return true; } },
        // Agrees to the consent and closes the server's pop-ups, as a person would.
        { "home",
            [](TourRunner& tour) {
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
                return !tour.find(PersonalInfoGuidePopView::staticClassName())
                    && !tour.find(AppPopCollectionView::staticClassName())
                    && !tour.find(CommonPopupView::staticClassName()) && tour.rootTabs()
                    && tour.rootTabs()->selectedIndex() == 0;
            } },
        { "discover", [](TourRunner& tour) { return tourShowTab(tour, 1); } },
        { "video", [](TourRunner& tour) { return tourShowTab(tour, 2); } },
        { "me", [](TourRunner& tour) { return tourShowTab(tour, 4); } },
        // Logged out, the recharge tab presents the login screen instead.
        { "recharge-tab",
            [](TourRunner& tour) {
                tour.tapTab(KBTabbarController::rechargeIndex);
                tour.settle();
                return tour.rootTabs()->presentedViewController() != nullptr;
            } },
        { "app-center",
            [](TourRunner& tour) {
                auto tabs = std::dynamic_pointer_cast<KBTabbarController>(tour.rootTabs());
                if (!tourBackToTabs(tour) || !tourShowTab(tour, 0) || !tabs)
                    return false;
                // The centre button's action.
                tabs->centerBtnClick();
                return tour.settle() && tour.find(AppCenterView::staticClassName()) != nullptr;
            } },
        { "login",
            [](TourRunner& tour) {
                if (auto center
                    = std::dynamic_pointer_cast<AppCenterView>(tour.find(AppCenterView::staticClassName()))) {
                    if (!tour.tap(center->closeButton) || !tour.settle())
                        return false;
                }
                JumpToAppointVC::home_to_login();
                return tour.settle() && (tourTopIs(tour, "LoginVC") || tourTopIs(tour, "MobileRegisterVC"));
            } },
        { "agreement",
            [](TourRunner& tour) {
                if (!tourBackToTabs(tour))
                    return false;
                JumpToAppointVC::pushVC(ServiceClauseVC::make());
                return tour.settle() && tourTopIs(tour, ServiceClauseVC::staticClassName());
            } },
    };
    return steps;
}

}
