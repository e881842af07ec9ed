#pragma once

#include "core/screens/BaseVC.h"

// What the BT, discount and H5 pages of the Home tab share in their least form: the switch of
// the banner's automatic scrolling, the reload of their data and the scroll back to the top,
// counted (the pages send no request yet).
class ChannelPageVC : public BaseVC {
public:
    UI_OBJECT(ChannelPageVC, BaseVC)

    int loadCount() const { return m_loads; }

    // Scrolls the page's list back to its top (counted).
    void upToTop() { ++m_upToTops; }
    int upToTopCount() const { return m_upToTops; }

    // The banner carousel's automatic scrolling.
    void setBannerAutoScroll(bool on) { m_bannerAutoScroll = on; }
    bool bannerAutoScroll() const { return m_bannerAutoScroll; }

protected:
    void countLoad() { ++m_loads; }

private:
    int m_loads { 0 };
    int m_upToTops { 0 };
    bool m_bannerAutoScroll { true };
};
