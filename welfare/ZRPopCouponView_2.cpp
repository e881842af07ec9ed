#include "welfare/ZRPopCouponView_2.h"

#include "core/startup/AppDelegate.h"

void ZRPopCouponView_2::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    AppDelegate::shared().countPopWindow(superview() != nullptr, m_counted);
}
