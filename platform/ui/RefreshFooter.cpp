/*
 * Keeps a strip at the end of the content and decides when reaching it loads more. The scroll view
 * reports a drag's start, its offset changes and its end; the starts made here need an attached,
 * visible strip in the Idle state. The two drag paths share a flag, cleared as a drag begins, so
 * that one drag starts at most one load.
 */
#include "platform/ui/RefreshFooter.h"

#include "platform/ui/ScrollView.h"

namespace UI {

std::shared_ptr<RefreshFooter> RefreshFooter::make(std::function<void()> refreshingBlock)
{
    auto footer = makeView<RefreshFooter>({ 0, 0, 0, height });
    footer->setRefreshingBlock(std::move(refreshingBlock));
    return footer;
}

void RefreshFooter::placeInScrollView()
{
    if (auto scroll = scrollView())
        setFrame({ 0, scroll->contentSize().height, scroll->bounds().width(), height });
}

Gfx::EdgeInsets RefreshFooter::insetContribution() const
{
    if (isHidden())
        return {};
    return { 0, 0, height, 0 };
}

void RefreshFooter::endRefreshingWithNoMoreData() { setState(State::NoMoreData); }

void RefreshFooter::resetNoMoreData()
{
    if (state() == State::NoMoreData)
        setState(State::Idle);
}

void RefreshFooter::scrollViewContentSizeDidChange() { placeInScrollView(); }

void RefreshFooter::scrollViewWillBeginDragging() { m_triggeredThisDrag = false; }

void RefreshFooter::scrollViewContentOffsetDidChange()
{
    auto scroll = scrollView();
    if (!scroll || isHidden() || state() != State::Idle || m_triggeredThisDrag)
        return;
    // Offset changes made by code, such as an animated move, do not start a load.
    if (!scroll->isDragging() && !scroll->isDecelerating())
        return;
    if (endShown(*scroll)) {
        m_triggeredThisDrag = true;
        beginRefreshing();
    }
}

bool RefreshFooter::endShown(const ScrollView& scroll) const
{
    double viewHeight = scroll.bounds().height();
    double content = scroll.contentSize().height;
    if (content + scroll.contentInset().top <= viewHeight)
        return false;
    // With 1000 of content, a 600-high view and this footer's 44 as the bottom inset, true from
    // offset 444 on.
    return scroll.contentOffset().y + viewHeight >= content + scroll.adjustedContentInset().bottom;
}

void RefreshFooter::scrollViewWheelTurnedTowardsEnd(bool moved)
{
    auto scroll = scrollView();
    if (!scroll || isHidden() || state() != State::Idle)
        return;
    double content = scroll->contentSize().height;
    bool shorter = content + scroll->contentInset().top <= scroll->bounds().height();
    // Shorter content starts only when the wheel had nothing left to move; longer content needs
    // the strip in view.
    if (shorter ? !moved : endShown(*scroll))
        beginRefreshing();
}

void RefreshFooter::scrollViewDidEndDragging()
{
    auto scroll = scrollView();
    if (!scroll || isHidden() || state() != State::Idle || m_triggeredThisDrag)
        return;
    double content = scroll->contentSize().height;
    if (content + scroll->contentInset().top > scroll->bounds().height())
        return;
    // Above the minimum means the content was pulled up; a pull down or a still release starts
    // nothing.
    if (scroll->contentOffset().y > scroll->minimumContentOffset().y) {
        m_triggeredThisDrag = true;
        beginRefreshing();
    }
}

}
