#pragma once

// What the user-name registration screen tells its opener after it registered an account.
// The default does nothing, as an opener that does not answer it.
class UsernameRegisterDelegate {
public:
    virtual ~UsernameRegisterDelegate() = default;
    virtual void usernameRegisterSuccess() { }
};
