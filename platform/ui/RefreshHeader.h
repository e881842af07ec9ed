#pragma once

#include "platform/ui/RefreshComponent.h"

namespace UI {

// Pull-to-refresh strip above a scroll view's content. Dragging the content down more than
// the strip's height (54) makes it Pulling; releasing there starts refreshing: the strip stays
// in view (the scrolling range grows by its height) until endRefreshing.
class RefreshHeader : public RefreshComponent {
public:
    static constexpr double height = 54;

    UI_OBJECT_IDENTITY(RefreshHeader, RefreshComponent)

    static std::shared_ptr<RefreshHeader> make(std::function<void()> refreshingBlock = {});

    void beginRefreshing() override;
    void endRefreshing() override;

    void scrollViewContentOffsetDidChange() override;
    void scrollViewDidEndDragging() override;
    Gfx::EdgeInsets insetContribution() const override;
    void placeInScrollView() override;
};

}
