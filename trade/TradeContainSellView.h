#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
class TextField;
}

// The sale confirmation over the whole navigation view: the transfer notes, the declaration,
// the tick that enables "确认出售", the account's login password (masked, never logged) and
// the proceeds. It hands the password to `containSellClick` and stays until its creator
// removes it, so a refused password can be corrected.
class TradeContainSellView : public UI::View {
public:
    UI_OBJECT(TradeContainSellView, UI::View)

    // `num`: the proceeds text shown after "本次出售可得".
    static std::shared_ptr<TradeContainSellView> make(const Gfx::Rect& frame, const Fnd::Str& num);

    std::function<void(const Fnd::Str& code)> containSellClick;

    void tickSellRule();
    void cancelSell();
    void containSell();
    // A 12 x 12 round badge with the text.
    static std::shared_ptr<UI::Label> createNum(const Fnd::Str& text);

    const std::shared_ptr<UI::Button>& tickBtn() const { return m_tickBtn; }
    const std::shared_ptr<UI::ImageView>& tickImg() const { return m_tickImg; }
    const std::shared_ptr<UI::TextField>& codeText() const { return m_codeText; }
    const std::shared_ptr<UI::Button>& cancelBtn() const { return m_cancelBtn; }
    const std::shared_ptr<UI::Button>& containBtn() const { return m_containBtn; }

private:
    void initSubview(const Fnd::Str& num);

    std::shared_ptr<UI::View> m_card;
    std::shared_ptr<UI::Button> m_tickBtn;
    std::shared_ptr<UI::ImageView> m_tickImg;
    std::shared_ptr<UI::TextField> m_codeText;
    std::shared_ptr<UI::Button> m_cancelBtn;
    std::shared_ptr<UI::Button> m_containBtn;
};
