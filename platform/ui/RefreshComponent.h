#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {

class ScrollView;

// Base of the pull-to-refresh header and the load-more footer: a strip attached to a scroll
// view (ScrollView::setRefreshHeader / setRefreshFooter) that follows its offset and runs
// its block (on the next loop turn) when it starts refreshing.
class RefreshComponent : public View {
public:
    enum class State { Idle, Pulling, Refreshing, NoMoreData };

    UI_OBJECT_IDENTITY(RefreshComponent, View)

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    const std::function<void()>& refreshingBlock() const { return m_refreshingBlock; }
    void setRefreshingBlock(std::function<void()> block) { m_refreshingBlock = std::move(block); }

    // Starts refreshing (the block runs on the next loop turn); ignored while refreshing.
    virtual void beginRefreshing();
    // Back to idle.
    virtual void endRefreshing();

    std::shared_ptr<ScrollView> scrollView() const { return m_scrollView.lock(); }

    // --- Called by the scroll view.
    void attachToScrollView(const std::shared_ptr<ScrollView>& scrollView);
    virtual void scrollViewContentOffsetDidChange() { }
    virtual void scrollViewContentSizeDidChange() { }
    virtual void scrollViewWillBeginDragging() { }
    virtual void scrollViewDidEndDragging() { }
    // Extra room the scrolling range gives this strip now.
    virtual Gfx::EdgeInsets insetContribution() const { return {}; }
    // Places the strip in the scroll view's content coordinates.
    virtual void placeInScrollView() { }

protected:
    void setState(State state);
    virtual void stateDidChange(State /*previous*/) { }

private:
    std::weak_ptr<ScrollView> m_scrollView;
    std::function<void()> m_refreshingBlock;
    State m_state { State::Idle };
};

}
