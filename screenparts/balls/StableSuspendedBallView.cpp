/*
 * Keeps one ball in the current environment, sets it up once, and answers the base class's
 * questions about picture, start centre and tap. A tap ends in a posted notification rather than a
 * direct screen change, so the listener decides how the sign or login view opens.
 */
#include "screenparts/balls/StableSuspendedBallView.h"

#include "api/request/ApiFunc.h"
#include "screenparts/balls/StableSuspendedConfig.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Image.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Str.h"

namespace {

struct SharedStableBall {
    explicit SharedStableBall(Fnd::Environment&) { }
    std::shared_ptr<StableSuspendedBallView> ball;
};

}

std::shared_ptr<StableSuspendedBallView> StableSuspendedBallView::createView()
{
    auto& shared = Fnd::Environment::current().get<SharedStableBall>();
    if (!shared.ball) {
        // configBallView runs only on this first call: a repeat would add a second tap and pan
        // recogniser and queue another hide.
        shared.ball = makeView<StableSuspendedBallView>({ 0, 0, ballSide, ballSide });
        shared.ball->configBallView();
    }
    return shared.ball;
}

bool StableSuspendedBallView::showsOnTabs()
{
    return !ApiFunc::isAppTypeVip() && Fnd::Json(AppDelegate::shared().personalShow).intValue() > 0;
}

std::shared_ptr<const Gfx::Image> StableSuspendedBallView::picture() const
{
    return UI::Image::named("callCenterBtn_vip");
}

Gfx::Point StableSuspendedBallView::startCenter() const
{
    return StableSuspendedConfig::achiveSuspendedBallCenter();
}

void StableSuspendedBallView::saveCenter(Gfx::Point center) const
{
    StableSuspendedConfig::saveSuspendedBallCenter(center);
}

void StableSuspendedBallView::tapAction()
{
    auto& app = AppDelegate::shared();
    // One valid install link of the two is enough; with neither, or in the VIP edition, the tap
    // does nothing.
    bool hasInstallUrl = Fnd::isValidText(Fnd::Str(app.installUrlTestFightApp)) || Fnd::isValidText(Fnd::Str(app.installUrlPersonSignApp));
    if (!hasInstallUrl || ApiFunc::isAppTypeVip())
        return;
    auto& center = Fnd::NotificationCenter::defaultCenter();
    // The sign prompt needs user data; without it the tap asks for the login screen instead.
    if (TempData::getuserdata())
        center.post("popSignViewNotification", nullptr, Fnd::Json::object({ { "imgUrl", "" }, { "downloadUrl", "" } }));
    else
        center.post("showLoginVC");
}
