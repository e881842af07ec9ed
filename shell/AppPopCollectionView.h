#pragma once

#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace UI {
class Button;
class PageControl;
}

// The start pop-up window: the screen darkened, a carousel of server pictures with one card
// centred at a time, endless manual paging, page dots and a close button. Counts itself as an
// open pop-up from creation to close. Tapping a card reports its index in the list the window
// was built from, then closes; the dark area and the close button only close.
class AppPopCollectionView : public UI::View, public UI::CollectionViewDataSource, public UI::CollectionViewDelegate {
public:
    UI_OBJECT_IDENTITY(AppPopCollectionView, UI::View)
    // initWithFrame:setData: over a non-empty entry list.
    static std::shared_ptr<AppPopCollectionView> make(const Gfx::Rect& frame, const Fnd::Json& list);

    // The settings given to the carousel.
    struct CarouselParam {
        Gfx::Size itemSize;
        double itemSpacing { 0 };
        Gfx::EdgeInsets sectionInset;
        bool pagingHorizontal { true };
        bool endless { true };
        bool autoScroll { false };
        double autoScrollInterval { 3 };
        bool canFingerSliding { true };
        int startIndex { 0 };
        bool showPageDots { true };
        Gfx::Size dotSize { 10, 10 };
        double dotCornerRadius { 5 };
        double selectedDotSpacing { 8 };
    };

    void setPopChoseClick(std::function<void(std::int64_t index)> block) { popChoseClick = std::move(block); }
    // -1 on the pop-up count (once), then removes the window.
    void close();
    const Fnd::Json& getData() const { return m_popDataList; }
    // Gives the carousel the entries again and refreshes it.
    void updataBanner(const Fnd::Json& unused = Fnd::Json::missing());

    // The entry index of the centred card.
    std::int64_t currentIndex() const;

    Fnd::Json m_popDataList { Fnd::Json::array() };
    double bgImgWidthValue { 0 };
    double bgImgHeightValue { 0 };
    std::function<void(std::int64_t index)> popChoseClick;
    std::shared_ptr<UI::CollectionView> viewOne;
    CarouselParam param;
    Fnd::Json bannerAry { Fnd::Json::array() };
    std::shared_ptr<UI::PageControl> pageControl;
    std::shared_ptr<UI::Button> closeButton;
    std::shared_ptr<UI::Button> backgroundButton;

    // Carousel.
    std::int64_t numberOfItemsInSection(UI::CollectionView&, std::int64_t section) override;
    std::shared_ptr<UI::CollectionViewCell> cellForItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void didSelectItemAtIndexPath(UI::CollectionView&, const UI::IndexPath&) override;
    void scrollViewDidScroll(UI::ScrollView&) override;
    void scrollViewWillEndDragging(UI::ScrollView&, Gfx::Point velocity, Gfx::Point* targetContentOffset) override;

private:
    void setData(const Fnd::Json& list);
    std::int64_t entryCount() const;
    double pitch() const;
    std::int64_t loopItemCount() const;

    bool m_closed { false };
};
