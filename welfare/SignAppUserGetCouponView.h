#pragma once

#include "platform/ui/View.h"

#include <memory>

// The coupon pop-up of the signed edition: lists the application delegate's vipPopCouponArr.
// The pop-up itself is still to be built.
class SignAppUserGetCouponView : public UI::View {
public:
    UI_OBJECT(SignAppUserGetCouponView, UI::View)
};
