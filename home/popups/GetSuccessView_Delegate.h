#pragma once

// The host of the coupon-received pop-up.
class GetSuccessView_Delegate {
public:
    virtual ~GetSuccessView_Delegate() = default;
    // "查看我的优惠券" was tapped.
    virtual void seeGetSuccess() { }
    virtual void to_login() { }
};
