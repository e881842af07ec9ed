/*
 * Pins the tab's list at offset 0 until it may scroll; a return to the top pins it again and posts
 * the notification.
 */
#include "kernel/base/NestedScrollTab.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ScrollView.h"

void NestedScrollTab::setVcCanScroll(bool canScroll)
{
    m_vcCanScroll = canScroll;
    if (!canScroll) {
        if (auto* list = nestedList())
            holdAtTop(*list);
    }
}

void NestedScrollTab::holdAtTop(UI::ScrollView& list)
{
    m_holding = true;
    list.setContentOffset({ 0, 0 });
    m_holding = false;
}

void NestedScrollTab::nestedListDidScroll(UI::ScrollView& list)
{
    if (m_holding)
        return;
    // Goes on after the hold: an offset now at 0 passes the next check, so the notification is
    // posted in this case too.
    if (!m_vcCanScroll)
        holdAtTop(list);
    if (list.contentOffset().y > 0)
        return;
    m_vcCanScroll = false;
    holdAtTop(list);
    Fnd::NotificationCenter::defaultCenter().post(LeaveTopNotification);
}
