#pragma once

#include "platform/foundation/Json.h"
#include "welfare/VoucherTicket.h"
#include "welfare/VoucherTicketCell.h"

#include <memory>

namespace UI {
class ImageView;
class Label;
}

// A members' voucher of the coupon centre ("周周领", "月月领"): the ticket with the member badge,
// the note "仅限会员领取" and the pill that tells the voucher's state ("领取", "已领取",
// "已过期"); gone vouchers show the grey ticket without a pill. It only displays.
class GoodVoucherVipCell : public VoucherTicketCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherVipCell, VoucherTicketCell)

    void initSubview() override;
    void setDict(const Fnd::Json& dict);

    std::shared_ptr<UI::ImageView> m_Img0;
    std::shared_ptr<UI::Label> m_vipTip;
    VoucherTicket::Pill m_pill; // m_labelBgView, m_layer and m_getBtn
};
