#include "recharge/RechargeSuccessBannerView.h"

#include "core/startup/AppDelegate.h"

void RechargeSuccessBannerView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    setBackgroundColor(Gfx::Color::rgb(0x000000, 0.5));
    auto& ads = AppDelegate::shared().rechargeAdList;
    if (ads.isArray() && ads.size() > 0)
        m_ad = ads[0];
}
