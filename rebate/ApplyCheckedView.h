#pragma once

#include "platform/ui/View.h"

#include <memory>

class ApplyModel;

namespace UI {
class Button;
class Label;
}

// The read-back of a sent rebate feedback: the description, the e-mail address and the
// verification state ("fankui_type" "1" under way, "2" done, "3" no state line). The card is
// t + 310 high, t the measured description, centred.
class ApplyCheckedView : public UI::View {
public:
    UI_OBJECT(ApplyCheckedView, UI::View)

    using UI::View::initWithFrame;
    static std::shared_ptr<ApplyCheckedView> initWithFrame(const Gfx::Rect& frame, const std::shared_ptr<ApplyModel>& model);

    void close();
    static std::shared_ptr<UI::View> createPoint();

    std::shared_ptr<ApplyModel> applyModel;
    std::shared_ptr<UI::View> card;
    std::shared_ptr<UI::Label> descLab;
    std::shared_ptr<UI::Label> emailLab;
    // Null for "fankui_type" "3".
    std::shared_ptr<UI::Label> stateLab;
    std::shared_ptr<UI::Button> knowBtn;

private:
    void initSubview();
};
