#pragma once

// What the login screen tells the screen that opened it. Both callbacks are optional: the
// defaults do nothing, as a delegate that does not implement them.
class LoginVCDelegate {
public:
    virtual ~LoginVCDelegate() = default;
    virtual void loginSuccess() { }
    virtual void loginFail() { }
};
