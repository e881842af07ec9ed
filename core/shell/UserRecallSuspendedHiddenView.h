/*
 * Ties the hide sheet to its own listener type: SuspendedHiddenBaseView calls the tellDelegate()
 * hook, and this class turns that into hiddenSuspendBall().
 */
#pragma once

#include "core/shell/UserRecallSuspendedHiddenViewDelegate.h"
#include "core/shell/SuspendedHiddenBaseView.h"

#include <memory>

// The hide sheet of the UserRecallSuspendedBallView.
class UserRecallSuspendedHiddenView : public SuspendedHiddenBaseView {
public:
    static const char* staticClassName() { return "UserRecallSuspendedHiddenView"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || SuspendedHiddenBaseView::isKindOfClassNamed(name);
    }

    static std::shared_ptr<UserRecallSuspendedHiddenView> make(const Gfx::Rect& frame) { return makeView<UserRecallSuspendedHiddenView>(frame); }

    // Does not own the listener, so the two can refer to each other without a cycle.
    std::weak_ptr<UserRecallSuspendedHiddenViewDelegate> delegate;

protected:
    void tellDelegate() override
    {
        // Taking a strong pointer first keeps the listener from vanishing during the call; an
        // empty one is skipped.
        if (auto target = delegate.lock())
            target->hiddenSuspendBall();
    }
};
