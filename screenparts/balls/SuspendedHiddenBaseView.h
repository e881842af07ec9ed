#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The sheet that asks whether to hide a floating ball: a dark rounded box with a hint, a
// "don't show again" tick, a cancel and a hide button. Confirming with the tick stores "yes"
// under "hiddenTip". The three ball sheets differ only in their delegate type.
class SuspendedHiddenBaseView : public UI::View {
public:
    UI_OBJECT_IDENTITY(SuspendedHiddenBaseView, UI::View)

    static constexpr const char* hiddenTipKey = "hiddenTip";
    static constexpr const char* uncheckedImageName = "Image.bundle/sdk_suspend_uncheck";
    static constexpr const char* checkedImageName = "Image.bundle/sdk_suspend_checked";

    void initWithFrame(const Gfx::Rect& frame) override;

    std::shared_ptr<UI::Button> boxBtn;

    void checked();
    void cancelHidden();
    void hiddenView();

protected:
    virtual void tellDelegate() = 0;
};
