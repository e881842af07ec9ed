/*
 * Supplies the picture, stored position and tap action of the returning-user ball. The ball is
 * kept in the environment, so createView() hands out the same one each time. A tap loads the page
 * address held by AppDelegate into a new web screen and presents that full screen.
 */
#include "core/shell/UserRecallSuspendedBallView.h"

#include "core/screens/BaseNavVC.h"
#include "core/screens/QJWebVC.h"
#include "core/shell/UserRecallSuspendedConfig.h"
#include "core/startup/AppDelegate.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

namespace {

// Keeps the ball alive between calls of createView(), one for each environment.
struct SharedUserRecallBall {
    explicit SharedUserRecallBall(Fnd::Environment&) { }
    std::shared_ptr<UserRecallSuspendedBallView> ball;
};

// The web screen of the returning-user page.
std::shared_ptr<UI::ViewController> makeUserRecallPage()
{
    auto web = QJWebVC::make();
    // Read at each tap, so an address changed in the meantime is used the next time the page
    // opens.
    web->webURL = AppDelegate::shared().userRecallUrl;
    web->backFlag = "1";
    return web;
}

}

std::shared_ptr<UserRecallSuspendedBallView> UserRecallSuspendedBallView::createView()
{
    auto& shared = Fnd::Environment::current().get<SharedUserRecallBall>();
    if (!shared.ball) {
        shared.ball = makeView<UserRecallSuspendedBallView>({ 0, 0, ballSide, ballSide });
        shared.ball->configBallView();
    }
    return shared.ball;
}

std::shared_ptr<const Gfx::Image> UserRecallSuspendedBallView::picture() const
{
    return UI::Image::named("user_recall_icon");
}

Gfx::Point UserRecallSuspendedBallView::startCenter() const
{
    return UserRecallSuspendedConfig::achiveSuspendedBallCenter();
}

void UserRecallSuspendedBallView::saveCenter(Gfx::Point center) const
{
    UserRecallSuspendedConfig::saveSuspendedBallCenter(center);
}

// Presents from the tab bar controller if there is one, else from the navigation controller. With
// neither, or with no current controller, the tap does nothing.
void UserRecallSuspendedBallView::tapAction()
{
    auto current = ToolClass::getCurrentViewController();
    if (!current)
        return;
    std::shared_ptr<UI::ViewController> presenter = current->tabBarController();
    if (!presenter)
        presenter = current->navigationController();
    if (!presenter)
        return;
    auto page = makeUserRecallPage();
    auto navigation = BaseNavVC::make(page);
    navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
    presenter->presentViewController(navigation, true);
}
