#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class GradientLayer;
class Label;
}

// A view filled with the app's diagonal blue gradient (0x00D4FF top left to 0x0086FF bottom
// right) under a centred white title. Gradient and title keep the size the view was made with.
class QJGradientView : public UI::View {
public:
    UI_OBJECT(QJGradientView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    std::shared_ptr<UI::GradientLayer> gradient;
    std::shared_ptr<UI::Label> titleLab;
};
