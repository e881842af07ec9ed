#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

class BTGameVCDelegate;

// The BT page of the Home tab, in the least form its host needs: made with a plain init,
// its delegate, the switch of its banner's automatic scrolling, the reload of its data
// and the scroll back to the top (counted: the page sends no request yet).
class BTGameVC : public BaseVC {
public:
    UI_OBJECT(BTGameVC, BaseVC)

    void setBtDelegate(const std::shared_ptr<BTGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<BTGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { ++m_loads; }
    int loadCount() const { return m_loads; }

    // Scrolls the page's list back to its top (counted).
    void upToTop() { ++m_upToTops; }
    int upToTopCount() const { return m_upToTops; }

    // The banner carousel's automatic scrolling.
    void setBannerAutoScroll(bool on) { m_bannerAutoScroll = on; }
    bool bannerAutoScroll() const { return m_bannerAutoScroll; }

private:
    std::weak_ptr<BTGameVCDelegate> m_delegate;
    int m_loads { 0 };
    int m_upToTops { 0 };
    bool m_bannerAutoScroll { true };
};
