#pragma once

#include "platform/render/Geometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace UI {
class ImageView;
class PanGestureRecognizer;
}

// What the three floating balls share: a 64 x 64 draggable picture that snaps to an edge
// when released, half-hides at the edge 6 s after its set-up and 3 s after a drag or a tap,
// and runs its own action on a tap. Subclasses give the picture, the start centre, the place
// to report snap targets and the action.
class SuspendedBallBaseView : public UI::View, public UI::GestureRecognizerDelegate {
public:
    UI_OBJECT_IDENTITY(SuspendedBallBaseView, UI::View)

    static constexpr double ballSide = 64;
    static constexpr double firstHideDelay = 6.0;
    static constexpr double hideDelay = 3.0;
    static constexpr const char* changeStatusSelector = "changeStatus";

    // Geometry of the screen the balls move on.
    static double topMargin();
    static double bottomMargin();
    static double statusBarAllowance();

    const std::shared_ptr<UI::ImageView>& ballView();
    Gfx::Point currentCenter;
    Gfx::Point panEndCenter;

    void configBallView();
    void dragBallView(UI::PanGestureRecognizer& pan);
    void caculateBallCenter();
    void calculateBallNewCenter(Gfx::Point target);
    void calculateShowCenter(Gfx::Point target);
    void changeStatus();
    void MenuAction();
    void addHiddenView(UI::PanGestureRecognizer&) { }
    void removeHiddenView(UI::PanGestureRecognizer&) { }
    void hiddenSuspendBall() { }
    void configViewLayer(const std::shared_ptr<UI::View>& view);
    void doBorderWidth(const Gfx::Color* color, double width, double cornerRadius);

    // The snap target for a release point; nullopt when the ball stays where it is.
    static std::optional<Gfx::Point> snapTarget(Gfx::Point released);

protected:
    virtual std::shared_ptr<const Gfx::Image> picture() const = 0;
    virtual Gfx::Point startCenter() const = 0;
    virtual void saveCenter(Gfx::Point) const { }
    virtual void tapAction() = 0;

private:
    void scheduleHalfHide(double delay);
    void cancelHalfHide();

    std::shared_ptr<UI::ImageView> m_ballView;
};
