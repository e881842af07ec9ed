#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace UI {

// A discrete tap: `numberOfTouchesRequired` fingers go down and lift within 10 points of
// where they started; it recognizes on the lift whose tap count is `numberOfTapsRequired`.
// A single-finger single tap whose touch falls on a control (other than the recognizer's own
// view) fails, so the control gets the tap.
class TapGestureRecognizer : public GestureRecognizer {
public:
    UI_OBJECT_IDENTITY(TapGestureRecognizer, GestureRecognizer, "UITapGestureRecognizer")

    static std::shared_ptr<TapGestureRecognizer> make(Action action = {});

    void setNumberOfTapsRequired(int count) { m_tapsRequired = count; }
    void setNumberOfTouchesRequired(int count) { m_touchesRequired = count; }

    bool shouldBegin() override;
    void touchesBegan(const TouchSet& touches, Event* event) override;
    void touchesMoved(const TouchSet& touches, Event* event) override;
    void touchesEnded(const TouchSet& touches, Event* event) override;
    void touchesCancelled(const TouchSet& touches, Event* event) override;
    void reset() override;

private:
    std::vector<std::pair<std::weak_ptr<Touch>, Gfx::Point>> m_starts;
    std::weak_ptr<View> m_hitView;
    int m_tapsRequired { 1 };
    int m_touchesRequired { 1 };
    int m_maximumTouches { 0 };
    int m_tapCount { 0 };
};

}
