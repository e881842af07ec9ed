#pragma once

#include "gamedetail/gifts/GiftPopView.h"

#include <functional>
#include <memory>

namespace UI {
class Label;
}

// The tip that claiming needs a bound mobile number, with a button to bind one (`bindClick`,
// run after the tip closes). No screen shows it today.
class GetGiftTipView : public GiftPopView {
public:
    UI_OBJECT(GetGiftTipView, GiftPopView)

    void initWithFrame(const Gfx::Rect& frame) override;

    std::function<void()> bindClick;
    void to_bondMob();

    const std::shared_ptr<UI::Label>& tipLab() const { return m_tipLab; }
    const std::shared_ptr<UI::Label>& titleLabel() const { return m_titleLabel; }

private:
    std::shared_ptr<UI::Label> m_tipLab;
    std::shared_ptr<UI::Label> m_titleLabel;
};
