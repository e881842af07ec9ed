#pragma once

#include "platform/foundation/Json.h"
#include "welfare/VoucherCountDownCell.h"
#include "welfare/VoucherTicket.h"

#include <memory>

namespace UI {
class CircularProgressView;
class ImageView;
}

// A limited-time voucher of the coupon centre ("限时抢券"): the ticket with the amount and the
// texts and, in its action column, a count-down to the opening time, or the ring of the share
// claimed with the claim pill, or the stamp of a voucher that is gone. `setDict` starts the
// count-down for a voucher not yet open (and again after the cell left a table) and stops it
// for an open one; at the opening time the page is told and the cell leaves the table.
class GoodVoucherCell : public VoucherCountDownCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherCell, VoucherCountDownCell)

    void initSubview() override;
    void setDict(const Fnd::Json& dict);

    std::shared_ptr<UI::ImageView> m_Img0;
    VoucherTicket::Pill m_pill; // m_labelBgView, m_layer and m_getBtn
    std::shared_ptr<UI::CircularProgressView> m_circle;

private:
    void showOpen(bool open);
};
