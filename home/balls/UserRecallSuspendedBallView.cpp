/*
 * Gives the base ball view its picture, starting centre, way of saving its position and tap
 * action, and keeps the one shared ball in an object obtained from the current environment.
 */
#include "home/balls/UserRecallSuspendedBallView.h"

#include "screenparts/router/JumpToAppointVC.h"
#include "home/balls/UserRecallSuspendedConfig.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Image.h"

namespace {

struct SharedUserRecallBall {
    explicit SharedUserRecallBall(Fnd::Environment&) { }
    std::shared_ptr<UserRecallSuspendedBallView> ball;
};

}

std::shared_ptr<UserRecallSuspendedBallView> UserRecallSuspendedBallView::createView()
{
    auto& shared = Fnd::Environment::current().get<SharedUserRecallBall>();
    // Set-up runs only while no ball is held; later calls return the same view without configuring
    // it again or putting it back at its start.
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

void UserRecallSuspendedBallView::tapAction()
{
    JumpToAppointVC::home_to_userRecallPage();
}
