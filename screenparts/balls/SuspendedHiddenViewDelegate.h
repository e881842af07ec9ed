#pragma once

// The object a SuspendedHiddenView tells when the user confirms hiding.
class SuspendedHiddenViewDelegate {
public:
    virtual ~SuspendedHiddenViewDelegate() = default;
    virtual void hiddenSuspendBall() = 0;
};
