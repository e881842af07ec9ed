/*
 * Sets up a card carousel whose card fills the frame, and links its cell, tap and centre callbacks
 * to a data source and a delegate. reloadData takes the count from the source and hands it to
 * updateUI; the cell callback asks for the view of each index.
 */
#include "platform/ui/BannerCarousel.h"

#include "platform/ui/BannerCarouselCell.h"
#include "platform/ui/BannerCarouselDataSource.h"
#include "platform/ui/BannerCarouselDelegate.h"

namespace UI {

std::shared_ptr<BannerCarousel> BannerCarousel::make(const Gfx::Rect& frame)
{
    auto banner = alloc<BannerCarousel>();
    CarouselParam param;
    param.frame = frame;
    param.itemSize = frame.size;
    param.repeat = true;
    param.autoScroll = true;
    param.autoScrollSecond = 3;
    param.cellClassName = BannerCarouselCell::staticClassName();
    // The callbacks are stored with the carousel itself, so a strong pointer in them would form a
    // cycle and keep it alive forever.
    std::weak_ptr<BannerCarousel> weak = banner;
    param.myCell = [weak](CollectionViewCell& cell, std::int64_t index) {
        auto self = weak.lock();
        auto* page = dynamic_cast<BannerCarouselCell*>(&cell);
        if (!self || !page)
            return;
        auto source = self->dataSource();
        // Without a source the page is emptied, so a reused cell doesn't go on showing its former
        // view.
        page->setItemView(source ? source->viewForItemAtIndex(*self, index) : nullptr);
    };
    param.clickIndex = [weak](std::int64_t index) {
        if (auto self = weak.lock())
            if (auto delegate = self->delegate())
                delegate->didSelectItemAtIndex(*self, index);
    };
    param.centerIndex = [weak](std::int64_t index) {
        if (auto self = weak.lock())
            if (auto delegate = self->delegate())
                delegate->didScrollToItemAtIndex(*self, index);
    };
    banner->build(param);
    return banner;
}

void BannerCarousel::setScrollInterval(double seconds)
{
    mutableParam().autoScrollSecond = seconds;
    // Passes the present switch state on again, so a new interval never turns scrolling on or off.
    setAutoScroll(autoScroll());
}

void BannerCarousel::setEndless(bool endless)
{
    mutableParam().repeat = endless;
    reloadData();
}

void BannerCarousel::reloadData()
{
    auto source = dataSource();
    updateUI(source ? source->numberOfItemsInBanner(*this) : 0);
}

}
