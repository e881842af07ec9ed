/*
 * Runs the state machine under the header and the footer: a change goes through setState, which
 * tells the subclass first and then asks the scroll view for layout.
 */
#include "platform/ui/RefreshComponent.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"

namespace UI {

void RefreshComponent::attachToScrollView(const std::shared_ptr<ScrollView>& scrollView) { m_scrollView = scrollView; }

void RefreshComponent::setState(State state)
{
    if (state == m_state)
        return;
    State previous = m_state;
    m_state = state;
    stateDidChange(previous);
    if (auto scroll = scrollView())
        scroll->setNeedsLayout();
}

void RefreshComponent::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    std::weak_ptr<RefreshComponent> weak = sharedAs<RefreshComponent>();
    Fnd::RunLoop::main().dispatchAsync([weak] {
        auto self = weak.lock();
        // Checked again because endRefreshing may have run before this turn of the loop.
        if (self && self->m_state == State::Refreshing && self->m_refreshingBlock) {
            // Run from a copy, so the block may call setRefreshingBlock while it runs.
            auto block = self->m_refreshingBlock;
            block();
        }
    });
}

void RefreshComponent::endRefreshing()
{
    if (m_state == State::Refreshing || m_state == State::Pulling)
        setState(State::Idle);
}

}
