#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace Fnd {
class Timer;
}

namespace UI {

// A continuous press: it begins when the finger has stayed down `minimumPressDuration`
// seconds on the run loop's clock (0.5 by default) without moving more than
// `allowableMovement` points; then moves report Changed and the lift Ended.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    UI_OBJECT_IDENTITY(LongPressGestureRecognizer, GestureRecognizer, "UILongPressGestureRecognizer")

    static std::shared_ptr<LongPressGestureRecognizer> make(Action action = {});
    ~LongPressGestureRecognizer() override;

    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = seconds; }

    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void touchesCancelled(const TouchSet& touches, Event* event) override;
    void reset() override;

private:
    void stopTimer();

    std::shared_ptr<Fnd::Timer> m_timer;
    Gfx::Point m_start;
    double m_minimumPressDuration { 0.5 };
    double m_allowableMovement { 10 };
    int m_touchesRequired { 1 };
};

}
