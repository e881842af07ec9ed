#pragma once

#include "screenparts/balls/StableSuspendedHiddenViewDelegate.h"
#include "screenparts/balls/SuspendedBallBaseView.h"

#include <memory>

// The steady-sign edition floating ball: one per process, made by createView.
class StableSuspendedBallView : public SuspendedBallBaseView, public StableSuspendedHiddenViewDelegate {
public:
    UI_OBJECT_IDENTITY(StableSuspendedBallView, SuspendedBallBaseView)

    // The shared ball, made and set up on the first call.
    static std::shared_ptr<StableSuspendedBallView> createView();
    // Whether the root tabs show it: the normal edition with personalShow above 0.
    static bool showsOnTabs();

    void hiddenSuspendBall() override { }

protected:
    std::shared_ptr<const Gfx::Image> picture() const override;
    Gfx::Point startCenter() const override;
    void saveCenter(Gfx::Point center) const override;
    void tapAction() override;
};
