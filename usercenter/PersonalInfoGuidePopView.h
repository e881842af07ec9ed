#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
}

// The privacy-consent pop-up shown full screen over the root tab bar until the user agrees.
// Agreement stores "1" under "PersonalInfoGuidePopView" and closes it; it counts itself among
// the open pop-ups while shown.
class PersonalInfoGuidePopView : public UI::View {
public:
    static constexpr const char* agreedKey = "PersonalInfoGuidePopView";

    UI_OBJECT(PersonalInfoGuidePopView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void didMoveToSuperview() override;

    void agree();
    const std::shared_ptr<UI::Button>& agreeButton() const { return m_agreeButton; }

private:
    std::shared_ptr<UI::Button> m_agreeButton;
    bool m_counted { false };
};
