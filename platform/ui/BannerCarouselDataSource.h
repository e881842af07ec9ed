#pragma once

#include <cstdint>
#include <memory>

namespace UI {

class BannerCarousel;
class View;

// Where a plain banner carousel's pages come from: their count and a view per page (the
// carousel gives it the page's frame).
class BannerCarouselDataSource {
public:
    virtual ~BannerCarouselDataSource() = default;
    virtual std::int64_t numberOfItemsInBanner(BannerCarousel&) = 0;
    virtual std::shared_ptr<View> viewForItemAtIndex(BannerCarousel&, std::int64_t index) = 0;
};

}
