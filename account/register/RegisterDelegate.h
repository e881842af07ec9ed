#pragma once

// What the mobile registration screen tells its opener after it registered an account.
// The default does nothing, as an opener that does not answer it.
class RegisterDelegate {
public:
    virtual ~RegisterDelegate() = default;
    virtual void registerSuccess() { }
};
