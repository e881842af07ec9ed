#pragma once

#include "welfare/VoucherTicketCell.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Fnd {
class Timer;
}

class GoodVoucherCellDelegate;

// A ticket row that counts down to the moment its voucher opens: the opening-date line, the
// title "距离领取还剩" and three boxes (hours, minutes, seconds). Its 1-second timer, in the common
// modes, holds the cell weakly; it stops when the cell leaves its superview (a table takes its
// cells off on every reload) or is released. At the target the delegate is told once, the
// timer stops and the cell leaves its superview.
class VoucherCountDownCell : public VoucherTicketCell {
public:
    UI_OBJECT_IDENTITY(VoucherCountDownCell, VoucherTicketCell)

    void didMoveToSuperview() override;
    void dealloc() override;

    void timerRun();
    void ll_timeWithSecond(std::int64_t target);
    void setConfigWithSecond(std::int64_t second);
    // "MM月dd日 HH:mm".
    static std::string getDateStrig(std::int64_t seconds);

    std::weak_ptr<GoodVoucherCellDelegate> delegate;
    std::shared_ptr<Fnd::Timer> _timer;
    std::int64_t _second { 0 };

    std::shared_ptr<UI::Label> m_content3;
    std::shared_ptr<UI::Label> m_tip;
    std::array<std::shared_ptr<UI::Label>, 3> m_time;
    std::array<std::shared_ptr<UI::Label>, 2> m_t;

protected:
    // The opening-date line under the second line, and the count-down column with boxes
    // `boxHeight` high showing `placeholders`.
    void buildCountDown(double boxHeight, const std::array<const char*, 3>& placeholders);
    void startTimer();
    void stopTimer();
};
