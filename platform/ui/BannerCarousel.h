#pragma once

#include "platform/ui/CardCarousel.h"

#include <memory>

namespace UI {

class BannerCarouselDataSource;
class BannerCarouselDelegate;

// The plain banner carousel: full-width pages from a data source (a count and a view per
// page), an endless loop, one page further every 3 seconds (the interval can be set), and
// automatic scrolling that the owner switches on and off; taps and the page scrolled to go
// to the delegate. A card carousel whose card is the whole frame.
class BannerCarousel : public CardCarousel {
public:
    UI_OBJECT_IDENTITY(BannerCarousel, CardCarousel)

    static std::shared_ptr<BannerCarousel> make(const Gfx::Rect& frame);

    std::shared_ptr<BannerCarouselDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<BannerCarouselDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<BannerCarouselDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<BannerCarouselDelegate> delegate) { m_delegate = std::move(delegate); }

    double scrollInterval() const { return param().autoScrollSecond; }
    void setScrollInterval(double seconds);
    bool isEndless() const { return param().repeat; }
    void setEndless(bool endless);

    // Asks the data source again.
    void reloadData();

private:
    std::weak_ptr<BannerCarouselDataSource> m_dataSource;
    std::weak_ptr<BannerCarouselDelegate> m_delegate;
};

}
