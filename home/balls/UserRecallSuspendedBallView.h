#pragma once

#include "home/balls/UserRecallSuspendedHiddenViewDelegate.h"
#include "screenparts/balls/SuspendedBallBaseView.h"

#include <memory>

// The returning-user floating ball: one per process, made by createView.
class UserRecallSuspendedBallView : public SuspendedBallBaseView, public UserRecallSuspendedHiddenViewDelegate {
public:
    UI_OBJECT_IDENTITY(UserRecallSuspendedBallView, SuspendedBallBaseView)

    // The shared ball, made and set up on the first call.
    static std::shared_ptr<UserRecallSuspendedBallView> createView();

    void hiddenSuspendBall() override { }

protected:
    std::shared_ptr<const Gfx::Image> picture() const override;
    Gfx::Point startCenter() const override;
    void saveCenter(Gfx::Point center) const override;
    void tapAction() override;
};
