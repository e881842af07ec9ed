/*
 * Turns a pull on the content into a refresh: offset changes during a drag switch between Idle and
 * Pulling, and the release starts the refresh if Pulling still holds. While refreshing, the
 * strip's height joins the top inset, which lets the content rest lower.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/ui/ScrollView.h"

namespace UI {

std::shared_ptr<RefreshHeader> RefreshHeader::make(std::function<void()> refreshingBlock)
{
    auto header = makeView<RefreshHeader>({ 0, -height, 0, height });
    header->setRefreshingBlock(std::move(refreshingBlock));
    return header;
}

void RefreshHeader::placeInScrollView()
{
    if (auto scroll = scrollView())
        setFrame({ 0, -height, scroll->bounds().width(), height });
}

Gfx::EdgeInsets RefreshHeader::insetContribution() const
{
    if (state() == State::Refreshing && !isHidden())
        return { height, 0, 0, 0 };
    return {};
}

void RefreshHeader::scrollViewContentOffsetDidChange()
{
    auto scroll = scrollView();
    if (!scroll || isHidden() || !scroll->isDragging())
        return;
    // Distance past the resting top: offset -80 with a top inset of 20 gives 60, more than 54, so
    // Pulling.
    double pulled = -scroll->contentOffset().y - scroll->contentInset().top;
    if (state() == State::Idle && pulled > height)
        setState(State::Pulling);
    else if (state() == State::Pulling && pulled <= height)
        setState(State::Idle);
}

void RefreshHeader::scrollViewDidEndDragging()
{
    if (state() == State::Pulling)
        beginRefreshing();
}

void RefreshHeader::beginRefreshing()
{
    if (isRefreshing())
        return;
    RefreshComponent::beginRefreshing();
    // ScrollView::endDrag finds this animation running and does not start a deceleration over it.
    if (auto scroll = scrollView())
        scroll->setContentOffset({ scroll->contentOffset().x, -(scroll->contentInset().top + height) }, true);
}

void RefreshHeader::endRefreshing()
{
    bool wasRefreshing = isRefreshing();
    RefreshComponent::endRefreshing();
    auto scroll = scrollView();
    if (!wasRefreshing || !scroll || scroll->isDragging())
        return;
    // Read after the state change, so the strip's height is already out of it: from -54 the
    // content goes back to 0 when there is no inset.
    Gfx::Point minimum = scroll->minimumContentOffset();
    if (scroll->contentOffset().y < minimum.y)
        scroll->setContentOffset({ scroll->contentOffset().x, minimum.y }, true);
}

}
