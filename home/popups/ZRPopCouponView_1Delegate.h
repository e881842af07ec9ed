#pragma once

// The host of the new-user coupon pop-up: its login button asks it to open the login flow.
class ZRPopCouponView_1Delegate {
public:
    virtual ~ZRPopCouponView_1Delegate() = default;
    virtual void to_login() { }
};
