#include "account/LoginVC.h"

#include "account/LoginVCDelegate.h"
#include "core/startup/TempData.h"
#include "platform/foundation/Json.h"

void LoginVC::back()
{
    if (flag == "1") {
        TempData::setcontrollerdata(Fnd::Json::object({ { "loginFlag", Fnd::Json("1") } }));
    }
    dismissViewController(true);
    if (auto target = delegate.lock())
        target->loginFail();
}

void LoginVC::loginDidSucceed()
{
    if (auto target = delegate.lock())
        target->loginSuccess();
}
