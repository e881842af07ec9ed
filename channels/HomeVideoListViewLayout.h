#pragma once

#include "screenparts/cards/CommendGamePagedGridLayout.h"
#include "channels/HomeVideoListViewLayoutDelegate.h"

#include <memory>

namespace UI {
class ScrollView;
}

// The home video strip's paged layout: cards 295 design points apart, snapped card by card
// (never more than one from where the drag began), the current card reported. While the strip
// decelerates it takes no touches, for one thousandth of a second or until it stops.
class HomeVideoListViewLayout : public CommendGamePagedGridLayout {
public:
    UI_OBJECT(HomeVideoListViewLayout, CommendGamePagedGridLayout)
    void init() override;

    std::weak_ptr<HomeVideoListViewLayoutDelegate> delegate;

    void scrollViewWillBeginDecelerating(UI::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(UI::ScrollView& scrollView) override;
    // Lets the blocked strip take touches again.
    void oneTapAction();

protected:
    void pageChanged(std::int64_t page) override;

private:
    std::shared_ptr<UI::ScrollView> m_scrollView;
};
