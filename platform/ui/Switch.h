#pragma once

#include "platform/ui/Control.h"

namespace UI {

// An on/off switch (51 × 31); a tap flips it and sends value changed.
class Switch : public Control {
public:
    UI_OBJECT(Switch, Control, "UISwitch")

    void initWithFrame(const Gfx::Rect& frame) override;
    void setOn(bool on, bool animated = false);

    void touchesEnded(const TouchSet& touches, Event* event) override;
    void draw(Gfx::Painter& painter, const Gfx::Rect& rect) override;

private:
    bool m_on { false };
    Gfx::Color m_onTintColor { Gfx::Color::rgb(0x34C759) };
};

}
