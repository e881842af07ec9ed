/*
 * Specialises SuspendedHiddenBaseView with a listener type of its own: the base's report arrives
 * in tellDelegate() and leaves as hiddenSuspendBall().
 */
#pragma once

#include "core/shell/SuspendedHiddenViewDelegate.h"
#include "core/shell/SuspendedHiddenBaseView.h"

#include <memory>

// The hide sheet of the SuspendedBallView.
class SuspendedHiddenView : public SuspendedHiddenBaseView {
public:
    static const char* staticClassName() { return "SuspendedHiddenView"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || SuspendedHiddenBaseView::isKindOfClassNamed(name);
    }

    static std::shared_ptr<SuspendedHiddenView> make(const Gfx::Rect& frame) { return makeView<SuspendedHiddenView>(frame); }

    // Weak, so whoever sets it must keep the listener alive elsewhere.
    std::weak_ptr<SuspendedHiddenViewDelegate> delegate;

protected:
    void tellDelegate() override
    {
        // An expired or unset listener makes this a no-op; otherwise lock() keeps it alive during
        // the call.
        if (auto target = delegate.lock())
            target->hiddenSuspendBall();
    }
};
