#pragma once

#include "platform/ui/Button.h"

#include <functional>
#include <memory>

namespace UI {
class ImageView;
}

// The arrow button of the classify pages, which no screen makes: a white button with a
// centred 30 x 30 arrow 5 points from the top and a shadow strip along its left edge; a tap
// runs arrowBtnClick when it is set.
class ClassifyButton : public UI::Button {
public:
    UI_OBJECT(ClassifyButton, UI::Button)

    void initWithFrame(const Gfx::Rect& frame) override;
    // The arrow's place: x (content width - 30) / 2, y 5, 30 x 30; layout puts the image there.
    Gfx::Rect imageRectForContentRect(const Gfx::Rect& contentRect) const;
    void layoutSubviews() override;
    void arrowClick();
    void setArrowBtnClick(std::function<void()> block) { arrowBtnClick = std::move(block); }

    std::function<void()> arrowBtnClick;
    std::shared_ptr<UI::ImageView> shadowView;
};
