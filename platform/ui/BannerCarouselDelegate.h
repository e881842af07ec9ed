#pragma once

#include <cstdint>

namespace UI {

class BannerCarousel;

// Taps on a plain banner carousel's pages and the page it scrolled to.
class BannerCarouselDelegate {
public:
    virtual ~BannerCarouselDelegate() = default;
    virtual void didSelectItemAtIndex(BannerCarousel&, std::int64_t /*index*/) { }
    virtual void didScrollToItemAtIndex(BannerCarousel&, std::int64_t /*index*/) { }
};

}
