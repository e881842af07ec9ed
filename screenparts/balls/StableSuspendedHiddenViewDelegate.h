#pragma once

// The object a StableSuspendedHiddenView tells when the user confirms hiding.
class StableSuspendedHiddenViewDelegate {
public:
    virtual ~StableSuspendedHiddenViewDelegate() = default;
    virtual void hiddenSuspendBall() = 0;
};
