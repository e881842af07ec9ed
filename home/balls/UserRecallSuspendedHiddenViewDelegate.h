#pragma once

// The object a UserRecallSuspendedHiddenView tells when the user confirms hiding.
class UserRecallSuspendedHiddenViewDelegate {
public:
    virtual ~UserRecallSuspendedHiddenViewDelegate() = default;
    virtual void hiddenSuspendBall() = 0;
};
