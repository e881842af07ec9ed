/*
 * Moves a floating ball between three kinds of place: where the finger drags it, a snap point near
 * an edge, and half off the screen. configBallView must run once before the rest, as it adds the
 * picture, the recognisers and the first delayed hide. A drag cancels the pending hide, and its
 * end queues a new one and snaps the ball; a tap brings the ball fully back, queues a new hide and
 * then runs the subclass's action.
 */
#include "screenparts/balls/SuspendedBallBaseView.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

bool isTallPhoneScreenForBalls()
{
    // Both sides must match in pixels, such as 375 x 812 points at scale 3. Turned sideways the
    // width is 2436, so the test fails and both margins are 50.
    auto& device = Fnd::DeviceProfile::current();
    return device.screenWidth() * device.screenScale() == 1125 && device.screenHeight() * device.screenScale() == 2436;
}

}

double SuspendedBallBaseView::topMargin()
{
    return isTallPhoneScreenForBalls() ? 54 : 50;
}

double SuspendedBallBaseView::bottomMargin()
{
    return isTallPhoneScreenForBalls() ? 84 : 50;
}

double SuspendedBallBaseView::statusBarAllowance()
{
    return UI::Screen::main().statusBarHeight() > 20 ? 34 : 0;
}

const std::shared_ptr<UI::ImageView>& SuspendedBallBaseView::ballView()
{
    // Built on first use because picture() is answered by the subclass and cannot be called from
    // this class's constructor. The image view takes the bounds of that moment, so the ball needs
    // its size first.
    if (!m_ballView) {
        m_ballView = UI::ImageView::make(bounds());
        m_ballView->setImage(picture());
        m_ballView->setAlpha(1.0);
    }
    return m_ballView;
}

void SuspendedBallBaseView::configBallView()
{
    addSubview(ballView());
    currentCenter = startCenter();
    auto self = sharedAs<SuspendedBallBaseView>();
    UI::View::animate(0.3, [self] { self->setCenter(self->currentCenter); });

    // The view holds its recognisers, so their callbacks hold the view weakly; a strong capture
    // would form a cycle.
    std::weak_ptr<SuspendedBallBaseView> weakSelf = self;
    auto tap = UI::TapGestureRecognizer::make([weakSelf](UI::GestureRecognizer&) {
        if (auto ball = weakSelf.lock())
            ball->MenuAction();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    tap->setDelegate(weakAs<SuspendedBallBaseView>());
    addGestureRecognizer(tap);
    auto pan = UI::PanGestureRecognizer::make([weakSelf](UI::GestureRecognizer& recognizer) {
        if (auto ball = weakSelf.lock())
            ball->dragBallView(static_cast<UI::PanGestureRecognizer&>(recognizer));
    });
    pan->setDelegate(weakAs<SuspendedBallBaseView>());
    addGestureRecognizer(pan);

    scheduleHalfHide(firstHideDelay);
}

void SuspendedBallBaseView::scheduleHalfHide(double delay)
{
    // Queued on the main queue first, so the delay counts from the next loop turn.
    auto self = sharedAs<SuspendedBallBaseView>();
    // Both closures hold the ball strongly, so it lives until the hide has run or been cancelled.
    Fnd::RunLoop::main().dispatchAsync([self, delay] {
        std::shared_ptr<const void> target = self;
        Fnd::RunLoop::main().performAfterDelay(target, changeStatusSelector, delay, [self] { self->changeStatus(); });
    });
}

void SuspendedBallBaseView::cancelHalfHide()
{
    // This address must equal the target given to performAfterDelay. Both come from a
    // SuspendedBallBaseView pointer; a pointer to another base of the same object could differ and
    // cancel nothing.
    Fnd::RunLoop::main().cancelPerform(static_cast<const void*>(this), changeStatusSelector);
}

void SuspendedBallBaseView::dragBallView(UI::PanGestureRecognizer& pan)
{
    Gfx::Point translation = pan.translationInView(nullptr);
    Gfx::Point point = center();
    setCenter({ point.x + translation.x, point.y + translation.y });
    // Zeroing the translation makes the next callback report only newer movement; otherwise
    // earlier movement would be added again.
    pan.setTranslation({ 0, 0 }, nullptr);

    if (pan.state() == UI::GestureRecognizer::State::Changed) {
        cancelHalfHide();
        ballView()->setAlpha(1.0);
        addHiddenView(pan);
    } else if (pan.state() == UI::GestureRecognizer::State::Ended) {
        // caculateBallCenter reads panEndCenter, so the release point is stored first.
        panEndCenter = center();
        scheduleHalfHide(hideDelay);
        caculateBallCenter();
        removeHiddenView(pan);
    }
}

std::optional<Gfx::Point> SuspendedBallBaseView::snapTarget(Gfx::Point released)
{
    double W = UI::Screen::main().width();
    double H = UI::Screen::main().height();
    double T = topMargin();
    double B = bottomMargin();
    double x = released.x;
    double y = released.y;

    // Top and bottom are tested before the sides, so they win near a corner. With W = 375, H =
    // 812, T = 54 and B = 84, a release at (200, 85) goes to (200, 54), (200, 730) to (200, 698),
    // and (100, 400) to (30, 400). The exact middle counts as left.
    if (x > 30 && x < W - 30 && y > 30 && y < H - 30) {
        if (y < 90)
            return Gfx::Point { x, T };
        if (y > H - 90)
            return Gfx::Point { x, H - 30 - B };
        if (x <= W / 2)
            return Gfx::Point { 30, y };
        return Gfx::Point { W - 30, y };
    }
    if (x <= 30 && y <= T)
        return Gfx::Point { 30, T };
    if (x >= W - 30 && y <= T)
        return Gfx::Point { W - 30, T };
    if (x >= W - 30 && y >= H - 30 - B)
        return Gfx::Point { W - 30, H - 30 - B };
    if (x <= 30 && y >= H - 30)
        return Gfx::Point { 30, H - 30 - B };
    if (x > 30 && x < W - 30 && y < T)
        return Gfx::Point { x, T };
    if (x > 30 && x < W - 30 && y > H - 30)
        return Gfx::Point { x, H - 30 - B };
    if (y > 30 && y < H - 30 && x < 30)
        return Gfx::Point { 30, y };
    if (y > 30 && y < H - 30 && x > W - 30)
        return Gfx::Point { W - 30, y };
    // Reached only by exact boundary values, such as x = 30 with y = 400, where the ball is
    // already on its snap line.
    return std::nullopt;
}

void SuspendedBallBaseView::caculateBallCenter()
{
    if (auto target = snapTarget(panEndCenter))
        calculateBallNewCenter(*target);
}

void SuspendedBallBaseView::calculateBallNewCenter(Gfx::Point target)
{
    saveCenter(target);
    currentCenter = target;
    calculateShowCenter(target);
}

void SuspendedBallBaseView::calculateShowCenter(Gfx::Point target)
{
    auto self = sharedAs<SuspendedBallBaseView>();
    UI::View::animate(0.3, [self, target] { self->setCenter(target); });
}

void SuspendedBallBaseView::changeStatus()
{
    double W = UI::Screen::main().width();
    double H = UI::Screen::main().height();
    auto self = sharedAs<SuspendedBallBaseView>();
    UI::View::animate(1.0, [self] { self->ballView()->setAlpha(1.0); });

    // Putting the centre on the screen edge leaves half the picture visible. For a 64-point ball
    // the side limit is 52, so a ball snapped to x = 30 moves to 0; one at x = 100 keeps its x.
    Gfx::Point point = center();
    double w = frame().width();
    double h = frame().height();
    double x = point.x;
    if (point.x < w / 2 + 20)
        x = 0;
    else if (point.x > W - 20 - w / 2)
        x = W;
    double y = point.y;
    if (point.y < h / 2 + 40)
        y = 0;
    else if (point.y > H - 40 - h / 2)
        y = H;
    // At a corner the ball hides sideways.
    if ((x == 0 || x == W) && (y == 0 || y == H))
        y = point.y;
    UI::View::animate(0.25, [self, x, y] { self->setCenter({ x, y }); });
}

void SuspendedBallBaseView::MenuAction()
{
    cancelHalfHide();
    ballView()->setAlpha(1.0);

    double W = UI::Screen::main().width();
    double H = UI::Screen::main().height();
    // Reverses the half-hide before the action runs: with a 64-point ball, a centre at x = 0 moves
    // to 32, which puts the whole ball on the screen. The same limits as in changeStatus decide
    // which edges count.
    Gfx::Point point = center();
    double w = frame().width();
    double h = frame().height();
    double x = point.x;
    if (point.x < w / 2 + 20)
        x = w / 2;
    else if (point.x > W - 20 - w / 2)
        x = W - w / 2;
    double y = point.y;
    if (point.y < h / 2 + 40)
        y = h / 2;
    else if (point.y > H - 40 - h / 2)
        y = H - h / 2;
    UI::View::performWithoutAnimation([this, x, y] { setCenter({ x, y }); });

    scheduleHalfHide(hideDelay);
    tapAction();
}

void SuspendedBallBaseView::configViewLayer(const std::shared_ptr<UI::View>& view)
{
    if (!view)
        return;
    auto& layer = view->layer();
    layer.setCornerRadius(30);
    layer.setShadowColor(Gfx::Color::rgb(0x808080));
    layer.setShadowOffset({ 5, 8 });
    layer.setShadowRadius(5);
    layer.setShadowOpacity(0.8);
}

void SuspendedBallBaseView::doBorderWidth(const Gfx::Color* color, double width, double cornerRadius)
{
    layer().setMasksToBounds(true);
    layer().setCornerRadius(cornerRadius);
    layer().setBorderWidth(width);
    layer().setBorderColor(color ? *color : Gfx::Color::whiteColor());
}
