#pragma once

#include "platform/ui/RefreshComponent.h"

namespace UI {

// Load-more strip that follows the last row of a scroll view's content (44 high; the
// scrolling range grows by its height while it is shown). It starts refreshing once per
// drag when the user scrolls it fully into view, or, when the content is shorter than the
// view, when a drag that pulled the content up ends. NoMoreData keeps it from starting
// until resetNoMoreData. A hidden footer takes no room and never starts.
class RefreshFooter : public RefreshComponent {
public:
    static constexpr double height = 44;

    UI_OBJECT_IDENTITY(RefreshFooter, RefreshComponent)

    static std::shared_ptr<RefreshFooter> make(std::function<void()> refreshingBlock = {});

    // A wheel turned towards the end (it drags nothing): starts as a drag there would, when
    // the strip is fully in view of content longer than the view, or, for shorter content,
    // when the wheel `moved` nothing (a drag would have pulled the content up).
    void scrollViewWheelTurnedTowardsEnd(bool moved);

    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    void scrollViewContentOffsetDidChange() override;
    void scrollViewContentSizeDidChange() override;
    void scrollViewWillBeginDragging() override;
    void scrollViewDidEndDragging() override;
    Gfx::EdgeInsets insetContribution() const override;
    void placeInScrollView() override;

private:
    // Whether the strip is fully in view of content longer than the view.
    bool endShown(const ScrollView& scroll) const;

    bool m_triggeredThisDrag { false };
};

}
