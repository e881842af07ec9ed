#pragma once

#include <memory>

namespace UI {
class GradientLayer;
class Label;
class View;
}

// The app's diagonal blue gradient (0x00D4FF top left to 0x0086FF bottom right) under a
// centred white title, added to a view at the size it has now.
struct AccentGradient {
    std::shared_ptr<UI::GradientLayer> gradient;
    std::shared_ptr<UI::Label> titleLab;

    static AccentGradient addTo(UI::View& host);
};
