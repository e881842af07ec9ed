#pragma once

#include "screenparts/balls/SuspendedHiddenViewDelegate.h"
#include "screenparts/balls/SuspendedBallBaseView.h"

#include <memory>

// The customer-service floating ball: one per process, made by createView.
class SuspendedBallView : public SuspendedBallBaseView, public SuspendedHiddenViewDelegate {
public:
    UI_OBJECT_IDENTITY(SuspendedBallView, SuspendedBallBaseView)

    // The shared ball, made and set up on the first call.
    static std::shared_ptr<SuspendedBallView> createView();
    // The root tabs' floating balls as a tab shows or leaves: this one, and the fixed one
    // where the tabs show it (StableSuspendedBallView::showsOnTabs).
    static void setTabBallsHidden(bool hidden);

    void hiddenSuspendBall() override { }

protected:
    std::shared_ptr<const Gfx::Image> picture() const override;
    Gfx::Point startCenter() const override;
    void saveCenter(Gfx::Point center) const override;
    void tapAction() override;
};
