/*
 * Builds an ordered list of named steps that walk the login and registration screens, log the demo
 * user in and then open the pages that follow. Each step is a lambda that drives the interface
 * through the TourRunner and returns whether the expected screen came up. They share no variables,
 * but several rely on the navigation state the step before left, so the order matters:
 * cancel-account, for example, first goes back from the page that real-name pushed.
 */
#include "app/tour/AccountSteps.h"

#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "account/VerifyRealNameVC.h"
#include "account/cancel/CancelAccountVC.h"
#include "account/register/RegisterVC.h"
#include "app/TourRunner.h"
#include "app/tour/TourHelpers.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "screenparts/screens/ServiceClauseVC.h"
#include "shell/AppCenterView.h"
#include "kernel/startup/TempData.h"
#include "platform/desktop/InputRouter.h"
#include "platform/ui/Button.h"

#include <vector>

namespace ZenthoApp {

std::vector<TourStep> AccountSteps::login()
{
    return {
        { "login",
            [](TourRunner& tour) {
                // The cast gives null when no such view is open, and the step then goes straight
                // to the login.
                if (auto center
                    = std::dynamic_pointer_cast<AppCenterView>(tour.find(AppCenterView::staticClassName()))) {
                    if (!tour.tap(center->closeButton) || !tour.settle())
                        return false;
                }
                JumpToAppointVC::home_to_login();
                // Either screen counts as success, because the next step switches from the mobile
                // one to LoginVC.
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
                // Leaves the page that register-mobile pushed before a fresh mobile screen goes
                // on.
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
                // Goes back at most four times and stops once LoginVC is on top; the null check
                // below covers the case where it never appears.
                for (int i = 0; i < 4 && !tourTop<LoginVC>(tour); ++i) {
                    tour.input().goBack();
                    tour.settle();
                }
                auto login = tourTop<LoginVC>(tour);
                if (!login || !tourType(tour, login->accText, "demo001") || !tourType(tour, login->psdText, "demo123"))
                    return false;
                // Tapped only while unselected, so a box that is already ticked is left alone.
                if (!login->tickBtn->isSelected() && !tour.tap(login->tickBtn))
                    return false;
                // The user data is read only after settling, once the login has had time to
                // finish.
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
                // This push bypasses tourPush, so the step settles and checks the top screen
                // itself.
                JumpToAppointVC::pushVC(ServiceClauseVC::make());
                return tour.settle() && tourTopIs(tour, ServiceClauseVC::staticClassName());
            } },
    };
}

}
