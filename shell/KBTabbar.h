#pragma once

#include "platform/ui/TabBar.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
}

// A tab bar with a raised round centre button, which takes touches inside it even where it
// stands above the bar.
class KBTabbar : public UI::TabBar {
public:
    static constexpr double centerButtonSize = 64;

    UI_OBJECT(KBTabbar, UI::TabBar)

    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;
    std::shared_ptr<UI::View> hitTest(Gfx::Point point, UI::Event* event) override;

    std::shared_ptr<UI::Button> centerBtn;
    std::shared_ptr<UI::ImageView> backgroundImageView;
};
