#pragma once

// What the password change screen tells its opener after the password was changed (the
// user is logged out by then).
class ModifyLoginPsdVCDelegate {
public:
    virtual ~ModifyLoginPsdVCDelegate() = default;
    virtual void modifyLoginPsdSuccess() = 0;
};
