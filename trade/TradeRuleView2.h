#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class ImageView;
}

// The purchase rules over the whole screen (navigation bar included): the rules picture, the
// tick "我已阅读" and "我已知晓", which takes no touch until the tick is set and removes the
// overlay.
class TradeRuleView2 : public UI::View {
public:
    UI_OBJECT(TradeRuleView2, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void tickSellRule();
    void knowClick();

    const std::shared_ptr<UI::Button>& tickBtn() const { return m_tickBtn; }
    const std::shared_ptr<UI::Button>& knowBtn() const { return m_knowBtn; }
    const std::shared_ptr<UI::ImageView>& tickImg() const { return m_tickImg; }
    const std::shared_ptr<UI::View>& panel() const { return m_panel; }

private:
    void initSubview();

    std::shared_ptr<UI::View> m_panel;
    std::shared_ptr<UI::Button> m_tickBtn;
    std::shared_ptr<UI::Button> m_knowBtn;
    std::shared_ptr<UI::ImageView> m_tickImg;
};
