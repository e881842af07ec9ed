/*
 * Passes the sheet's confirmation to its delegate, which is held weakly, so the sheet keeps no
 * target alive and a target already gone is skipped.
 */
#pragma once

#include "home/balls/UserRecallSuspendedHiddenViewDelegate.h"
#include "screenparts/balls/SuspendedHiddenBaseView.h"

#include <memory>

// The hide sheet of the UserRecallSuspendedBallView.
class UserRecallSuspendedHiddenView : public SuspendedHiddenBaseView {
public:
    UI_OBJECT(UserRecallSuspendedHiddenView, SuspendedHiddenBaseView)

    std::weak_ptr<UserRecallSuspendedHiddenViewDelegate> delegate;

protected:
    void tellDelegate() override
    {
        if (auto target = delegate.lock())
            target->hiddenSuspendBall();
    }
};
