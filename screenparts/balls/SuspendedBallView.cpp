/*
 * Keeps the one service ball in the current environment and switches the tab balls on and off
 * together. The base class handles movement; a tap presents the service centre full screen in a
 * navigation controller of its own.
 */
#include "screenparts/balls/SuspendedBallView.h"

#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "screenparts/balls/StableSuspendedBallView.h"
#include "screenparts/balls/SuspendedConfig.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Image.h"
#include "screenparts/router/ScreenOpeners.h"

namespace {

struct SharedServiceBall {
    explicit SharedServiceBall(Fnd::Environment&) { }
    std::shared_ptr<SuspendedBallView> ball;
};

}

std::shared_ptr<SuspendedBallView> SuspendedBallView::createView()
{
    auto& shared = Fnd::Environment::current().get<SharedServiceBall>();
    if (!shared.ball) {
        shared.ball = makeView<SuspendedBallView>({ 0, 0, ballSide, ballSide });
        shared.ball->configBallView();
    }
    return shared.ball;
}

void SuspendedBallView::setTabBallsHidden(bool hidden)
{
    // createView makes the ball if no one has asked for it yet, so even a call that hides can
    // create it. The second ball is touched, and so created here, only where the tabs show it.
    createView()->setHidden(hidden);
    if (StableSuspendedBallView::showsOnTabs())
        StableSuspendedBallView::createView()->setHidden(hidden);
}

std::shared_ptr<const Gfx::Image> SuspendedBallView::picture() const { return UI::Image::named("callCenterBtn"); }

Gfx::Point SuspendedBallView::startCenter() const { return SuspendedConfig::achiveSuspendedBallCenter(); }

void SuspendedBallView::saveCenter(Gfx::Point center) const { SuspendedConfig::saveSuspendedBallCenter(center); }

void SuspendedBallView::tapAction()
{
    // Without a service screen the tap does nothing.
    auto service = MAKE_SCREEN(serviceCenter);
    if (!service)
        return;
    service->setHidesBottomBarWhenPushed(true);
    service->backFlag = "1";
    auto navigation = BaseNavVC::make(service);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    // With no current controller to present from, the new navigation controller is simply dropped.
    if (auto current = ToolClass::getCurrentVC())
        current->presentViewController(navigation, true);
}
