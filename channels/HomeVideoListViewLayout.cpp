/*
 * Passes page changes on to a weakly held delegate and shuts off the strip's touches as it begins
 * to decelerate. Either the delayed `oneTapAction` or the end of the deceleration turns them on
 * again.
 */
#include "channels/HomeVideoListViewLayout.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"

void HomeVideoListViewLayout::init()
{
    CommendGamePagedGridLayout::init();
    // The card's 15 margin plus its 280 width.
    designPageStep = 295;
}

void HomeVideoListViewLayout::pageChanged(std::int64_t page)
{
    if (auto listener = delegate.lock())
        listener->collectionViewPageChange(page);
}

void HomeVideoListViewLayout::scrollViewWillBeginDecelerating(UI::ScrollView& scrollView)
{
    scrollView.setUserInteractionEnabled(false);
    // Kept for `oneTapAction`, which runs later and is handed no scroll view.
    m_scrollView = scrollView.sharedAs<UI::ScrollView>();
    std::weak_ptr<HomeVideoListViewLayout> weak = sharedAs<HomeVideoListViewLayout>();
    Fnd::RunLoop::main().performAfterDelay(shared_from_this(), "oneTapAction", 0.001, [weak] {
        if (auto self = weak.lock())
            self->oneTapAction();
    });
}

void HomeVideoListViewLayout::scrollViewDidEndDecelerating(UI::ScrollView& scrollView)
{
    scrollView.setUserInteractionEnabled(true);
}

void HomeVideoListViewLayout::oneTapAction()
{
    if (m_scrollView)
        m_scrollView->setUserInteractionEnabled(true);
}
