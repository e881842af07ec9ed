#pragma once

#include "platform/foundation/Json.h"
#include "welfare/VoucherTicket.h"
#include "welfare/VoucherTicketCell.h"

#include <memory>

namespace UI {
class ImageView;
class Label;
}

// A points-mall voucher of the coupon centre ("商城兑换"): the ticket with its price in points,
// the games it serves, its exchange limit and the pill "兑换" (blue while stock is left,
// "已兑完" grey once it is gone, "已过期" grey before it opens). It only displays.
class GoodVoucherIntegralCell : public VoucherTicketCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherIntegralCell, VoucherTicketCell)

    void initSubview() override;
    void setDict(const Fnd::Json& dict);

    // The scope line of "goods_type" and "game_type".
    static std::string scopeText(const Fnd::Json& dict);

    std::shared_ptr<UI::Label> m_content3;
    std::shared_ptr<UI::ImageView> m_Img0;
    std::shared_ptr<UI::Label> m_imtegralLabel;
    VoucherTicket::Pill m_pill; // m_labelBgView, m_layer and m_getBtn
};
