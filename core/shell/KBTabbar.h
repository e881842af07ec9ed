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

    static const char* staticClassName() { return "KBTabbar"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::TabBar::isKindOfClassNamed(name);
    }
    static std::shared_ptr<KBTabbar> make(const Gfx::Rect& frame = {}) { return makeView<KBTabbar>(frame); }

    void initWithFrame(const Gfx::Rect& frame) override;
    void layoutSubviews() override;
    std::shared_ptr<UI::View> hitTest(Gfx::Point point, UI::Event* event) override;

    std::shared_ptr<UI::Button> centerBtn;
    std::shared_ptr<UI::ImageView> backgroundImageView;
};
