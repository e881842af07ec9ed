/*
 * Adds a typed delegate to SuspendedHiddenBaseView: the tellDelegate() hook is overridden to pass
 * the base's report on as hiddenSuspendBall().
 */
#pragma once

#include "core/shell/StableSuspendedHiddenViewDelegate.h"
#include "core/shell/SuspendedHiddenBaseView.h"

#include <memory>

// The hide sheet of the StableSuspendedBallView.
class StableSuspendedHiddenView : public SuspendedHiddenBaseView {
public:
    static const char* staticClassName() { return "StableSuspendedHiddenView"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || SuspendedHiddenBaseView::isKindOfClassNamed(name);
    }

    static std::shared_ptr<StableSuspendedHiddenView> make(const Gfx::Rect& frame) { return makeView<StableSuspendedHiddenView>(frame); }

    // Weak, so the sheet does not keep its listener alive.
    std::weak_ptr<StableSuspendedHiddenViewDelegate> delegate;

protected:
    void tellDelegate() override
    {
        // lock() holds the target for the length of the call; if it is unset or gone, nothing
        // happens.
        if (auto target = delegate.lock())
            target->hiddenSuspendBall();
    }
};
