#include "account/register/RegistrationSuccess.h"

#include "account/UserHelper.h"
#include "core/models/UserModel.h"
#include "core/startup/AppDelegate.h"
#include "platform/foundation/Json.h"
#include "platform/services/MarketingAnalyticsClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <string>

void RegistrationSuccess::finish(UI::ViewController& screen, const Fnd::Json& data, const Fnd::Str& typedName,
    const Fnd::Str& rowName, const std::function<void()>& tellOpener)
{
    auto user = UserHelper::loginSucceeded(data, typedName, rowName);
    std::string uid = user ? std::to_string(user->uid) : std::to_string(data["uid"].intValue());
    std::string name = user ? user->username.utf8() : std::string();
    Svc::MarketingAnalyticsClient::shared().trackRegistration(uid, 1, name);
    if (tellOpener)
        tellOpener();
    AppDelegate::shared().sendAttributionEventWithString(attributionEvent);
    if (auto navigation = screen.navigationController())
        navigation->popViewController(true);
}
