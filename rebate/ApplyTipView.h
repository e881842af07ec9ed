#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The notice that a submitted rebate application is being processed: a 290-high card over a
// dimmed area that takes no tap; only "我知道了" removes it.
class ApplyTipView : public UI::View {
public:
    UI_OBJECT(ApplyTipView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void know();
    static std::shared_ptr<UI::View> createPoint();

    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Button> knowBtn;
};
