#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

class CommendGameVCDelegate;

// The recommend page of the Home tab, in the least form its host needs: made with a plain init,
// its delegate, the switch of its banner's automatic scrolling, the reload of its data
// (counted: the page sends no request yet).
class CommendGameVC : public BaseVC {
public:
    UI_OBJECT(CommendGameVC, BaseVC)

    void setCommendDelegate(const std::shared_ptr<CommendGameVCDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<CommendGameVCDelegate> delegate() const { return m_delegate.lock(); }

    void getAllData() { ++m_loads; }
    int loadCount() const { return m_loads; }

    // The banner carousel's automatic scrolling.
    void setBannerAutoScroll(bool on) { m_bannerAutoScroll = on; }
    bool bannerAutoScroll() const { return m_bannerAutoScroll; }

private:
    std::weak_ptr<CommendGameVCDelegate> m_delegate;
    int m_loads { 0 };
    bool m_bannerAutoScroll { true };
};
