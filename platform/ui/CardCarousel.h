#pragma once

#include "platform/ui/CarouselParam.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace Fnd {
class Timer;
}

namespace UI {

class CarouselFlowLayout;
class CollectionView;
class PageControl;

// A strip of cards with one card centred at a time, built from a CarouselParam: cards of the
// cell class the settings name, filled by their myCell block for an entry index; swiping moves
// one card in the finger's direction; an endless loop (repeat) places many copies of the list
// side by side and comes back to the middle copy whenever the strip rests; automatic advance
// steps one card every autoScrollSecond seconds (a default-mode timer, paused while a finger
// drags); page dots under the cards. Every index handed to a block is below the item count.
class CardCarousel : public View, public CollectionViewDataSource, public CollectionViewDelegate {
public:
    UI_OBJECT_IDENTITY(CardCarousel, View)

    // Builds the carousel at param.frame with no entries; added to parent when one is given.
    static std::shared_ptr<CardCarousel> make(const CarouselParam& param, const std::shared_ptr<View>& parent = nullptr);

    const CarouselParam& param() const { return m_param; }
    // The number of entries; redraws the cards and the dots and centres the card of
    // param.selectIndex (clamped) again.
    void updateUI(std::int64_t itemCount);
    std::int64_t itemCount() const { return m_count; }
    // The entry index of the centred card (0 without entries).
    std::int64_t currentIndex() const;
    void scrollToIndex(std::int64_t index, bool animated);

    bool autoScroll() const { return m_param.autoScroll; }
    void setAutoScroll(bool on);

    const std::shared_ptr<CollectionView>& collectionView() const { return m_collection; }
    const std::shared_ptr<PageControl>& pageControl() const { return m_pageControl; }

    // Strip items: the entries, repeated for the endless loop.
    std::int64_t numberOfItemsInSection(CollectionView&, std::int64_t section) override;
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath&) override;
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) override;
    void scrollViewDidScroll(ScrollView&) override;
    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewWillEndDragging(ScrollView&, Gfx::Point velocity, Gfx::Point* targetContentOffset) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView&) override;
    void scrollViewDidEndScrollingAnimation(ScrollView&) override;

    void dealloc() override;

protected:
    void build(const CarouselParam& param);
    CarouselParam& mutableParam() { return m_param; }
    // Advances one card (the timer's step).
    void advance();

private:
    std::int64_t loopItemCount() const;
    double pitch() const;
    double offsetForItem(std::int64_t item) const;
    // The strip item nearest the centre.
    std::int64_t centredItem() const;
    void restartTimer();
    void stopTimer();
    void didComeToRest();
    void updatePageControl();

    CarouselParam m_param;
    std::int64_t m_count { 0 };
    std::int64_t m_lastCentre { -1 };
    std::int64_t m_dragStartItem { 0 };
    std::shared_ptr<CarouselFlowLayout> m_layout;
    std::shared_ptr<CollectionView> m_collection;
    std::shared_ptr<PageControl> m_pageControl;
    std::shared_ptr<Fnd::Timer> m_timer;
};

}
