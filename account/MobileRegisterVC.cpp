#include "account/MobileRegisterVC.h"

#include "account/MobileRegisterDelegate.h"
#include "core/startup/TempData.h"
#include "platform/foundation/Json.h"

void MobileRegisterVC::back()
{
    if (flag == "1")
        TempData::setcontrollerdata(Fnd::Json::object({ { "loginFlag", Fnd::Json("1") } }));
    dismissViewController(true);
    if (auto target = delegate.lock())
        target->loginFail();
}

void MobileRegisterVC::loginDidSucceed()
{
    if (auto target = delegate.lock())
        target->loginSuccess();
}
