#include "welfare/ZRPopCouponView_2.h"

#include "core/startup/AppDelegate.h"

void ZRPopCouponView_2::didMoveToSuperview()
{
    UI::View::didMoveToSuperview();
    if (superview() && !m_counted) {
        m_counted = true;
        AppDelegate::shared().popWindowCountManage(1);
    } else if (!superview() && m_counted) {
        m_counted = false;
        AppDelegate::shared().popWindowCountManage(-1);
    }
}
