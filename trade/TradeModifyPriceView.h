#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>

// The seller's price-change sheet, riding on the keyboard over a veil. Its creator adds it to
// its navigation controller's view and sends the change from `containModifyPriceClick`
// (the typed price and login password). The sheet itself is still to be built.
class TradeModifyPriceView : public UI::View {
public:
    UI_OBJECT(TradeModifyPriceView, UI::View)

    using UI::View::initWithFrame;
    void initWithFrame(const Gfx::Rect& frame, Fnd::Str gameid)
    {
        UI::View::initWithFrame(frame);
        m_gameid = std::move(gameid);
    }
    void setGoodsPrice(std::int32_t price) { goodsPrice = price; }

    std::int32_t goodsPrice { 0 };
    // (price text, password text) when the checks pass.
    std::function<void(const Fnd::Str& price, const Fnd::Str& code)> containModifyPriceClick;

private:
    Fnd::Str m_gameid;
};
