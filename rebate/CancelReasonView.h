#pragma once

#include "platform/ui/Button.h"

#include <memory>

namespace UI {
class ImageView;
class Label;
}

// One reason row of the withdrawal sheet: the tick and the reason text.
class CancelReasonView : public UI::Button {
public:
    UI_OBJECT(CancelReasonView, UI::Button)

    void initWithFrame(const Gfx::Rect& frame) override;

    int is_choosed() const { return m_isChoosed; }
    // Stores the flag and swaps the tick image.
    void setIs_choosed(int choosed);

    std::shared_ptr<UI::ImageView> tickImg;
    std::shared_ptr<UI::Label> desLab;

private:
    int m_isChoosed { 0 };
};
