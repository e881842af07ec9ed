#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Fnd {
struct Notification;
}
namespace UI {
class Label;
class TextField;
}

// The seller's price-change sheet, riding on the keyboard over a veil. Its creator adds it to
// its navigation controller's view and sends the change from `containModifyPriceClick`
// (the typed price and login password); it removes the sheet after a successful change.
class TradeModifyPriceView : public UI::View {
public:
    UI_OBJECT(TradeModifyPriceView, UI::View)

    using UI::View::initWithFrame;
    // Builds the veil and the sheet, opens the number pad and starts following the keyboard.
    void initWithFrame(const Gfx::Rect& frame, Fnd::Str gameid);
    // Puts the price into the field and recomputes the proceeds.
    void setGoodsPrice(std::int32_t price);

    // The proceeds line for `price` under the trade fee (5 %, at least 5; 3 % above VIP level 1).
    void caculateGold(double price);
    static Gfx::AttributedText proceedsText(double price, std::int32_t vipLevel);
    // Closes the sheet (cancel, a tap on the veil).
    void hiddenSelf();
    // The confirm button: the three checks, then `containModifyPriceClick`.
    void contain();
    void textFieldDidChange();
    void keyboardChangeFrame(const Fnd::Notification& notification);
    // The number pad opens with the sheet: the price field takes the keyboard once on screen.
    void didMoveToWindow() override;

    std::shared_ptr<UI::View> downView;
    std::shared_ptr<UI::TextField> priceText;
    // The seller's account login password, sent as "code".
    std::shared_ptr<UI::TextField> codeText;
    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::Label> priceLab;
    std::int32_t goodsPrice { 0 };
    // (price text, password text) when the checks pass.
    std::function<void(const Fnd::Str& price, const Fnd::Str& code)> containModifyPriceClick;

private:
    void initSubview();

    Fnd::Str m_gameid;
    bool m_opened { false };
};
