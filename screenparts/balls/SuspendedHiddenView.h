/*
 * Passes the base sheet's confirmed hide on to a weakly held delegate, so the sheet never keeps
 * the ball alive.
 */
#pragma once

#include "screenparts/balls/SuspendedHiddenViewDelegate.h"
#include "screenparts/balls/SuspendedHiddenBaseView.h"

#include <memory>

// The hide sheet of the SuspendedBallView.
class SuspendedHiddenView : public SuspendedHiddenBaseView {
public:
    UI_OBJECT(SuspendedHiddenView, SuspendedHiddenBaseView)

    std::weak_ptr<SuspendedHiddenViewDelegate> delegate;

protected:
    void tellDelegate() override
    {
        // A delegate that is unset or already gone is skipped.
        if (auto target = delegate.lock())
            target->hiddenSuspendBall();
    }
};
