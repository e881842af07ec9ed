/*
 * Passes a drag between the outer page and the lists inside it, with m_canScroll telling whose
 * turn it is.
 */
#include "kernel/base/BaseScrollView.h"

#include "kernel/base/NestedScrollTab.h"
#include "platform/foundation/NotificationCenter.h"

std::optional<bool> BaseScrollView::gestureRecognizerShouldRecognizeSimultaneously(
    UI::GestureRecognizer&, UI::GestureRecognizer&)
{
    return true;
}

void BaseScrollView::setDockOffset(double offset)
{
    m_dockOffset = offset;
    // Later calls only move the offset; a second observer would run leaveTop twice.
    if (m_observing)
        return;
    m_observing = true;
    Fnd::NotificationCenter::defaultCenter().addObserver(weak_from_this(), NestedScrollTab::LeaveTopNotification,
        nullptr, [this](const Fnd::Notification&) { leaveTop(); });
}

void BaseScrollView::addNestedTab(const std::shared_ptr<NestedScrollTab>& tab)
{
    if (tab)
        m_tabs.push_back(tab);
}

void BaseScrollView::contentOffsetDidChange()
{
    // m_holding keeps the offset set below from running these rules again.
    if (!m_dockOffset || m_holding)
        return;
    double y = contentOffset().y;
    // With a docking offset of 200, 150 passes freely; 230 is set back to 200 and docks. After
    // that, 150 is also set back to 200, without docking again.
    if (y < *m_dockOffset && m_canScroll)
        return;
    m_holding = true;
    setContentOffset({ 0, *m_dockOffset });
    m_holding = false;
    if (y >= *m_dockOffset && m_canScroll)
        dock();
}

void BaseScrollView::dock()
{
    m_canScroll = false;
    for (auto& weak : m_tabs) {
        if (auto tab = weak.lock())
            tab->setVcCanScroll(true);
    }
}

void BaseScrollView::leaveTop()
{
    m_canScroll = true;
    if (auto tab = m_handBackTab.lock())
        tab->setVcCanScroll(false);
}
