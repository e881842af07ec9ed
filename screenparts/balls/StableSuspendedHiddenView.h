/*
 * Passes the base sheet's confirmed hide on to a weakly held delegate, so the sheet never keeps
 * the ball alive.
 */
#pragma once

#include "screenparts/balls/StableSuspendedHiddenViewDelegate.h"
#include "screenparts/balls/SuspendedHiddenBaseView.h"

#include <memory>

// The hide sheet of the StableSuspendedBallView.
class StableSuspendedHiddenView : public SuspendedHiddenBaseView {
public:
    UI_OBJECT(StableSuspendedHiddenView, SuspendedHiddenBaseView)

    std::weak_ptr<StableSuspendedHiddenViewDelegate> delegate;

protected:
    void tellDelegate() override
    {
        // A delegate that is unset or already gone is skipped.
        if (auto target = delegate.lock())
            target->hiddenSuspendBall();
    }
};
