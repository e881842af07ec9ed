#pragma once

#include "core/screens/BaseTableViewCell.h"
#include "platform/foundation/Json.h"
#include "welfare/VoucherTicket.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Fnd {
class Timer;
}

namespace UI {
class CircularProgressView;
class ImageView;
class Label;
}

class GoodVoucherCellDelegate;

// A limited-time voucher of the coupon centre ("限时抢券"): the ticket with the amount and the
// texts and, in its action column, a count-down to the opening time, or the ring of the share
// claimed with the claim pill, or the stamp of a voucher that is gone. While the voucher is not
// open a 1-second timer (holding the cell weakly) counts down; at the opening time the delegate
// is told once and the cell leaves the table. The timer stops when the cell leaves its
// superview (the table takes cells off on every reload) and `setDict` starts it again.
class GoodVoucherCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(GoodVoucherCell, BaseTableViewCell)

    void initSubview() override;
    void didMoveToSuperview() override;

    void setDict(const Fnd::Json& dict);
    void timerRun();
    void ll_timeWithSecond(std::int64_t target);
    void setConfigWithSecond(std::int64_t second);
    // "MM月dd日 HH:mm".
    static std::string getDateStrig(std::int64_t seconds);

    std::weak_ptr<GoodVoucherCellDelegate> delegate;
    std::shared_ptr<Fnd::Timer> _timer;
    std::int64_t _second { 0 };

    std::shared_ptr<UI::ImageView> m_bgImg;
    std::shared_ptr<UI::Label> m_label1;
    std::shared_ptr<UI::Label> m_label2;
    std::shared_ptr<UI::Label> m_content1;
    std::shared_ptr<UI::Label> m_content2;
    std::shared_ptr<UI::Label> m_content3;
    std::shared_ptr<UI::ImageView> m_Img0;
    VoucherTicket::Pill m_pill; // m_labelBgView, m_layer and m_getBtn
    std::shared_ptr<UI::CircularProgressView> m_circle;
    std::shared_ptr<UI::Label> m_tip;
    std::array<std::shared_ptr<UI::Label>, 3> m_time;
    std::array<std::shared_ptr<UI::Label>, 2> m_t;

private:
    void startTimer();
    void stopTimer();
    void showOpen(bool open);
};
