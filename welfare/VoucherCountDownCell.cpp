/*
 * Adds a ticking countdown to a voucher ticket cell. The target time is kept in _second, and a
 * repeating timer redraws the remaining time from it. When the countdown ends while the timer
 * runs, the delegate is told and the cell removes itself. Leaving its superview also stops the
 * timer.
 */
#include "welfare/VoucherCountDownCell.h"

#include "screenparts/install/InstallTexts.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "welfare/GoodVoucherCellDelegate.h"
#include "welfare/VoucherTicket.h"

void VoucherCountDownCell::buildCountDown(double boxHeight, const std::array<const char*, 3>& placeholders)
{
    using T = VoucherTicket;
    const double s = T::geometry().s;
    // Placed from the frames of m_content1 and m_content2, which must therefore be laid out before
    // this call.
    m_content3 = T::label({ m_content1->frame().x(), m_content2->frame().maxY(), m_content1->frame().width(), 12 * s },
        Gfx::Font::system(12 * s), 0x999999, "·12月15日 14:00" + InstallTexts::home(41));
    contentView()->addSubview(m_content3);
    auto column = T::countDownColumn(T::geometry(), boxHeight, placeholders);
    m_tip = column.tip;
    m_time = column.boxes;
    m_t = column.separators;
    contentView()->addSubview(m_tip);
    for (size_t i = 0; i < m_time.size(); ++i) {
        contentView()->addSubview(m_time[i]);
        // Separators stand between boxes and may be fewer than they are, hence the check.
        if (i < m_t.size())
            contentView()->addSubview(m_t[i]);
    }
}

void VoucherCountDownCell::didMoveToSuperview()
{
    VoucherTicketCell::didMoveToSuperview();
    if (!superview())
        stopTimer();
}

void VoucherCountDownCell::dealloc()
{
    stopTimer();
    VoucherTicketCell::dealloc();
}

void VoucherCountDownCell::startTimer()
{
    // A second call keeps the running timer, so the cell does not tick twice a second.
    if (_timer)
        return;
    std::weak_ptr<VoucherCountDownCell> weak = sharedAs<VoucherCountDownCell>();
    _timer = VoucherTicket::secondTimer([weak] {
        if (auto self = weak.lock())
            self->timerRun();
    });
}

void VoucherCountDownCell::stopTimer()
{
    if (!_timer)
        return;
    _timer->invalidate();
    // Cleared so that startTimer can make a new timer and a repeated stop does nothing.
    _timer = nullptr;
}

void VoucherCountDownCell::timerRun() { ll_timeWithSecond(_second); }

void VoucherCountDownCell::ll_timeWithSecond(std::int64_t target)
{
    // The step redraws the boxes in every case. The ending is acted on only while a timer runs, so
    // setting an already past time before startTimer notifies nobody.
    if (VoucherTicket::countDownStep(target, m_time) != VoucherTicket::Step::Ended || !_timer)
        return;
    if (auto listener = delegate.lock())
        listener->timeEndUpdateList();
    // Stopping first makes the stop triggered by removeFromSuperview a no-op.
    stopTimer();
    removeFromSuperview();
}

void VoucherCountDownCell::setConfigWithSecond(std::int64_t second)
{
    _second = second;
    // Draws the time at once instead of waiting for the first tick.
    ll_timeWithSecond(second);
}

std::string VoucherCountDownCell::getDateStrig(std::int64_t seconds) { return VoucherTicket::openingDate(seconds); }
