#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
}

// The selling rules notice over the whole navigation view: the rules picture, the tick
// "我已阅读" and "我已知晓", which closes the notice once the tick is set.
class TradeRuleView1 : public UI::View {
public:
    UI_OBJECT(TradeRuleView1, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;

    void tickSellRule();
    void knowClick();

    const std::shared_ptr<UI::Button>& tickBtn() const { return m_tickBtn; }
    const std::shared_ptr<UI::ImageView>& tickImg() const { return m_tickImg; }
    const std::shared_ptr<UI::Button>& knowBtn() const { return m_knowBtn; }

private:
    std::shared_ptr<UI::Button> m_tickBtn;
    std::shared_ptr<UI::ImageView> m_tickImg;
    std::shared_ptr<UI::Button> m_knowBtn;
};
