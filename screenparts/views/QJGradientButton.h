#pragma once

#include "platform/ui/Button.h"

#include <memory>

namespace UI {
class GradientLayer;
class Label;
}

// A button filled with the app's diagonal blue gradient (0x00D4FF top left to 0x0086FF bottom
// right) under a centred white title. Gradient and title keep the size the button was made with.
class QJGradientButton : public UI::Button {
public:
    UI_OBJECT(QJGradientButton, UI::Button)

    void initWithFrame(const Gfx::Rect& frame) override;

    std::shared_ptr<UI::GradientLayer> gradient;
    std::shared_ptr<UI::Label> titleLab;
};
