#pragma once

#include "platform/ui/View.h"

#include <memory>

// The coupon pop-up of the signed edition: lists the application delegate's vipPopCouponArr.
class SignAppUserGetCouponView : public UI::View {
public:
    static const char* staticClassName() { return "SignAppUserGetCouponView"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || UI::View::isKindOfClassNamed(name);
    }
    static std::shared_ptr<SignAppUserGetCouponView> make(const Gfx::Rect& frame = {})
    {
        return makeView<SignAppUserGetCouponView>(frame);
    }
};
