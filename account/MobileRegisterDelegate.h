#pragma once

// What the mobile-number login screen tells the screen that opened it. Both callbacks are
// optional: the defaults do nothing, as a delegate that does not implement them.
class MobileRegisterDelegate {
public:
    virtual ~MobileRegisterDelegate() = default;
    virtual void loginSuccess() { }
    virtual void loginFail() { }
};
