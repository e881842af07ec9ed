#include "app/TourSteps.h"

#include "app/TourRunner.h"
#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "account/VerifyRealNameVC.h"
#include "account/cancel/CancelAccountVC.h"
#include "account/register/RegisterVC.h"
#include "core/startup/TempData.h"
#include "core/screens/BaseVC.h"
#include "core/screens/JumpToAppointVC.h"
#include "core/screens/ServiceClauseVC.h"
#include "core/shell/AppCenterView.h"
#include "core/shell/AppPopCollectionView.h"
#include "core/shell/CommonPopupView.h"
#include "core/shell/KBTabbarController.h"
#include "core/texts/LanguageManage.h"
#include "home/HomeCommonVC.h"
#include "platform/desktop/InputRouter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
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

    template<class Screen>
    std::shared_ptr<Screen> tourTop(TourRunner& tour)
    {
        return std::dynamic_pointer_cast<Screen>(tour.topViewController());
    }

    // Pushes a screen on the navigation stack on top; true when it is then on top.
    bool tourPush(TourRunner& tour, const std::shared_ptr<UI::ViewController>& screen)
    {
        auto top = tour.topViewController();
        auto navigation = top ? top->navigationController() : nullptr;
        if (!navigation)
            return false;
        navigation->pushViewController(screen, true);
        return tour.settle() && tour.topViewController() == screen;
    }

    // Taps a field and types into it through the window's input path.
    bool tourType(TourRunner& tour, const std::shared_ptr<UI::TextField>& field, const std::string& text)
    {
        if (!field || !tour.tap(field))
            return false;
        while (!field->text().isEmpty()) {
            if (!tour.input().deleteBackward())
                return false;
        }
        return tour.input().insertText(text);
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

    // A server-defined home page of the sample catalogue ("新游推荐"), pushed on the Home tab,
    // in the script the user chose.
    bool tourChannelPage(TourRunner& tour, const char* language)
    {
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str(language));
        LanguageManage::shared().setLanguage();
        if (!tourBackToTabs(tour) || (tour.rootTabs()->selectedIndex() != 0 && !tourShowTab(tour, 0)))
            return false;
        if (auto navigation = tour.topViewController()->navigationController())
            navigation->popToRootViewController(false);
        tour.settle();
        // Held as the home tab's pager holds a page: its view from the top of the menu's place,
        // here right under the navigation bar (the page's list starts 44 below its top).
        auto host = BaseVC::make();
        host->setHidesBottomBarWhenPushed(false);
        host->setTitle(std::string(language) == "zh-Hant" ? "新遊推薦" : "新游推荐");
        auto page = HomeCommonVC::make();
        page->setEid(11, 21);
        host->addChildViewController(page);
        double top = UI::Screen::main().statusBarHeight();
        page->view()->setFrame({ 0, top, UI::Screen::main().width(), UI::Screen::main().height() - top });
        host->view()->addSubview(page->view());
        page->didMoveToParentViewController(host.get());
        return tourPush(tour, host) && !page->gameAry.empty() && page->viewOne->itemCount() > 0;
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
        // The login flow's other screens, reached from the mobile-code screen.
        { "account-login",
            [](TourRunner& tour) {
                if (auto mobile = tourTop<MobileRegisterVC>(tour)) {
                    mobile->to_login();
                    tour.settle();
                }
                return tourTop<LoginVC>(tour) != nullptr;
            } },
        { "register-mobile", [](TourRunner& tour) { return tourPush(tour, RegisterVC::make()); } },
        { "register-username",
            [](TourRunner& tour) {
                tour.input().goBack();
                tour.settle();
                auto mobile = MobileRegisterVC::make();
                if (!tourPush(tour, mobile))
                    return false;
                mobile->to_userLogin();
                return tour.settle() && tourTopIs(tour, "UsernameRegisterVC");
            } },
        // The sandbox's demo user logs in with the account and password.
        { "logged-in",
            [](TourRunner& tour) {
                for (int i = 0; i < 4 && !tourTop<LoginVC>(tour); ++i) {
                    tour.input().goBack();
                    tour.settle();
                }
                auto login = tourTop<LoginVC>(tour);
                if (!login || !tourType(tour, login->accText, "demo001") || !tourType(tour, login->psdText, "demo123"))
                    return false;
                if (!login->tickBtn->isSelected() && !tour.tap(login->tickBtn))
                    return false;
                return tour.tap(login->loginBtn) && tour.settle() && TempData::getuserdata() && tourBackToTabs(tour);
            } },
        { "real-name",
            [](TourRunner& tour) {
                return tourShowTab(tour, 0) && tourPush(tour, VerifyRealNameVC::make());
            } },
        { "cancel-account",
            [](TourRunner& tour) {
                tour.input().goBack();
                return tour.settle() && tourPush(tour, CancelAccountVC::make());
            } },
        { "agreement",
            [](TourRunner& tour) {
                if (!tourBackToTabs(tour))
                    return false;
                JumpToAppointVC::pushVC(ServiceClauseVC::make());
                return tour.settle() && tourTopIs(tour, ServiceClauseVC::staticClassName());
            } },
        { "channel", [](TourRunner& tour) { return tourChannelPage(tour, "zh-Hans"); } },
        // The same page after the switch to traditional characters; the tour switches back.
        { "channel-traditional",
            [](TourRunner& tour) {
                bool shown = tourChannelPage(tour, "zh-Hant");
                Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str("zh-Hans"));
                LanguageManage::shared().setLanguage();
                return shown;
            } },
    };
    return steps;
}

}
