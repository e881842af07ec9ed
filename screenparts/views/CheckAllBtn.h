#pragma once

#include "platform/ui/Button.h"

#include <memory>

namespace UI {
class ImageView;
}

// A white "view all" button with a small arrow right of its title; callers rotate the arrow
// by 0 or pi as their content folds or expands.
class CheckAllBtn : public UI::Button {
public:
    UI_OBJECT(CheckAllBtn, UI::Button)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<UI::ImageView>& arrImg() const { return m_arrImg; }

private:
    std::shared_ptr<UI::ImageView> m_arrImg;
};
