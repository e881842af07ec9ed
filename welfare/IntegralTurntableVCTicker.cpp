/*
 * Scrolls the winners through a box that shows one line at a time. Two lines take turns: each
 * timer tick slides both up by one height, then the line that left is put back below with the next
 * winner's text. m_actViewShowState counts the flips, its parity telling which line is visible,
 * and m_isActOk tells whether the lines have been put back since the last flip.
 */
#include "welfare/IntegralTurntableVC.h"

#include "screenparts/views/EditionParts.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

void IntegralTurntableVC::initActView()
{
    if (!m_otherUserView)
        return;
    if (!m_otherUser_arr.empty()) {
        m_otherUserView->setHidden(false);
        showActView();
    } else {
        m_otherUserView->setHidden(true);
        deleteActViewAnimate();
    }
}

std::string IntegralTurntableVC::winnerLine(std::size_t index) const
{
    // An index past the end gives an empty line instead of reading outside the list.
    if (index >= m_otherUser_arr.size())
        return {};
    const Fnd::Json& record = m_otherUser_arr[index];
    return EditionParts::text(Fnd::format("恭喜%@抽中%@", record["user_nickname"], record["remarks"])).utf8();
}

void IntegralTurntableVC::showActView()
{
    if (m_otherUser_arr.empty())
        return;
    // A single winner has nothing to flip to, so the text is set and no timer starts.
    if (m_otherUser_arr.size() == 1) {
        m_otherUserLabel1->setText(winnerLine(0));
        return;
    }
    // A ticker that already has its timer goes on undisturbed; a second timer would flip the lines
    // twice as often.
    if (m_actTimer)
        return;
    m_actViewShowState = 0;
    m_otherUserLabel1->setText(winnerLine(0));
    m_otherUserLabel2->setText(winnerLine(1));
    std::weak_ptr<IntegralTurntableVC> weak = sharedAs<IntegralTurntableVC>();
    m_actTimer = Fnd::Timer::scheduled(tickerInterval, true, std::function<void()>([weak] {
        if (auto self = weak.lock())
            self->timerSender();
    }));
    m_isActOk = true;
}

void IntegralTurntableVC::timerSender()
{
    // The completion of the last slide has not run yet, so the lines are put in place now;
    // otherwise this slide would start from the wrong positions.
    if (!m_isActOk)
        resetActViewContent();
    ++m_actViewShowState;
    m_isActOk = false;
    const Gfx::Rect frame = m_otherUserView->bounds();
    const double h = frame.height();
    const bool odd = m_actViewShowState % 2 == 1;
    auto line1 = m_otherUserView1;
    auto line2 = m_otherUserView2;
    std::weak_ptr<IntegralTurntableVC> weak = sharedAs<IntegralTurntableVC>();
    UI::View::animate(0.25, [&] {
        line1->setFrame({ 0, odd ? -h : 0, frame.width(), h });
        line2->setFrame({ 0, odd ? 0 : -h, frame.width(), h });
    }, [weak](bool) {
        if (auto self = weak.lock()) {
            self->resetActViewContent();
            self->m_isActOk = true;
        }
    });
}

void IntegralTurntableVC::resetActViewContent()
{
    if (m_otherUser_arr.empty() || !m_otherUserView)
        return;
    const Gfx::Rect frame = m_otherUserView->bounds();
    const double h = frame.height();
    // After flip k the visible line shows winner k modulo the list size, so the waiting line gets
    // k + 1. With three winners, flip 1 shows winner 1 and prepares 2, and flip 2 shows winner 2
    // and prepares 0.
    const std::size_t next = static_cast<std::size_t>(m_actViewShowState + 1) % m_otherUser_arr.size();
    // The line that left jumps from above the box to below it. Animated, it would be seen sliding
    // back through the box.
    UI::View::performWithoutAnimation([&] {
        if (m_actViewShowState % 2 == 1) {
            m_otherUserView1->setFrame({ 0, h, frame.width(), h });
            m_otherUserView2->setFrame({ 0, 0, frame.width(), h });
            m_otherUserLabel1->setText(winnerLine(next));
        } else {
            m_otherUserView1->setFrame({ 0, 0, frame.width(), h });
            m_otherUserView2->setFrame({ 0, h, frame.width(), h });
            m_otherUserLabel2->setText(winnerLine(next));
        }
    });
}

void IntegralTurntableVC::deleteActViewAnimate()
{
    if (m_actTimer)
        m_actTimer->invalidate();
    // Clearing the pointer also lets showActView start a new timer later, since it returns early
    // while one is set.
    m_actTimer.reset();
    if (!m_otherUserView)
        return;
    const Gfx::Rect frame = m_otherUserView->bounds();
    m_otherUserView1->setFrame({ 0, 0, frame.width(), frame.height() });
    m_otherUserView2->setFrame({ 0, frame.height(), frame.width(), frame.height() });
}

// Pauses by moving the next firing into the far future. The timer itself is kept, so
// actViewAnimateContinue can wake it.
void IntegralTurntableVC::actViewAnimateStop()
{
    if (m_actTimer)
        m_actTimer->setFireDate(Fnd::Timer::distantFuture());
}

void IntegralTurntableVC::actViewAnimateContinue()
{
    // A firing date of now makes the next flip come at once and not after a full interval.
    if (m_actTimer)
        m_actTimer->setFireDate(Fnd::RunLoop::main().clock().now());
}
