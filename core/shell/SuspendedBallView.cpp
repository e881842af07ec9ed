/*
 * Supplies what is particular to the customer-service ball: its picture, its stored position and
 * what a tap opens. One ball exists per environment, made and configured on the first createView()
 * and returned again afterwards. A tap builds a new service screen and presents it over the
 * current one.
 */
#include "core/shell/SuspendedBallView.h"

#include "core/screens/BaseNavVC.h"
#include "core/screens/BaseVC.h"
#include "core/shell/SuspendedConfig.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#if __has_include("messages/ServiceVC.h")
#include "messages/ServiceVC.h"
#define ZENTHO_BALL_HAS_SERVICE_VC 1
#elif __has_include("usercenter/ServiceVC.h")
#include "platform/ui/ViewController.h"
#include "usercenter/ServiceVC.h"
#define ZENTHO_BALL_HAS_SERVICE_VC 1
#endif

namespace {

// Holder that the environment creates on first get(); the constructor takes the environment
// because get() passes it, though nothing here uses it.
struct SharedServiceBall {
    explicit SharedServiceBall(Fnd::Environment&) { }
    std::shared_ptr<SuspendedBallView> ball;
};

// The customer-service hub, made by its class (by name while its header is not part of the build).
std::shared_ptr<BaseVC> makeServiceHubForBall()
{
#ifdef ZENTHO_BALL_HAS_SERVICE_VC
    return ServiceVC::make();
#else
    return std::dynamic_pointer_cast<BaseVC>(UI::ClassRegistry::shared().make("ServiceVC"));
#endif
}

}
#undef ZENTHO_BALL_HAS_SERVICE_VC

std::shared_ptr<SuspendedBallView> SuspendedBallView::createView()
{
    auto& shared = Fnd::Environment::current().get<SharedServiceBall>();
    if (!shared.ball) {
        // Only the first call gets here, so configBallView() runs once and a ball that has been
        // moved is not set up again.
        shared.ball = makeView<SuspendedBallView>({ 0, 0, ballSide, ballSide });
        shared.ball->configBallView();
    }
    return shared.ball;
}

std::shared_ptr<const Gfx::Image> SuspendedBallView::picture() const { return UI::Image::named("callCenterBtn"); }

Gfx::Point SuspendedBallView::startCenter() const { return SuspendedConfig::achiveSuspendedBallCenter(); }

void SuspendedBallView::saveCenter(Gfx::Point center) const { SuspendedConfig::saveSuspendedBallCenter(center); }

// The screen is made anew on each tap and wrapped in its own navigation controller, so it can push
// further pages.
void SuspendedBallView::tapAction()
{
    auto service = makeServiceHubForBall();
    if (!service) {
        Fnd::log("SuspendedBallView: no customer-service screen to open");
        return;
    }
    service->setHidesBottomBarWhenPushed(true);
    service->backFlag = "1";
    auto navigation = BaseNavVC::make(service);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // Without a current controller the new screen is simply released.
    if (auto current = ToolClass::getCurrentVC())
        current->presentViewController(navigation, true);
}
