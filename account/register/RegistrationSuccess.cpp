/*
 * Ends a registration in a fixed order, with the session first because the steps after it report
 * on or rely on a logged-in user.
 */
#include "account/register/RegistrationSuccess.h"

#include "screenparts/session/UserHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/services/MarketingAnalyticsClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <string>

bool RegistrationSuccess::finish(UI::ViewController& screen, const Fnd::Json& data, const Fnd::Str& typedName,
    const Fnd::Str& rowName, const std::function<void()>& tellOpener)
{
    auto user = UserHelper::loginSucceeded(data, typedName, rowName);
    // Stops before any tracking or pop, so the caller's form is still open and can show the
    // reply's message.
    if (!user)
        return false;
    Svc::MarketingAnalyticsClient::shared().trackRegistration(std::to_string(user->uid), 1, user->username.utf8());
    // An empty function is accepted. The opener hears of the success while this screen has not yet
    // been popped here.
    if (tellOpener)
        tellOpener();
    AppDelegate::shared().sendAttributionEventWithString(attributionEvent);
    if (auto navigation = screen.navigationController())
        navigation->popViewController(true);
    return true;
}
