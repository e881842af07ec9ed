#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {
class Button;
class Label;
}

// The card that the edition-list and edition-purchase pop-ups share: the header picture, the
// warning, a subtitle and two buttons (tags 1000 and 1001, both sending installClick), over a
// dimmed screen whose tap, like the close button, closes the pop-up only while
// installUrlVipPopCancel is "1". The card zooms in.
class SteadySignCardView : public UI::View {
public:
    UI_OBJECT_IDENTITY(SteadySignCardView, UI::View)

    static constexpr int firstButtonTag = 1000;

    void initWithFrame(const Gfx::Rect& frame) override;

    virtual void installClick(UI::Button& sender) = 0;
    void close();

    const std::shared_ptr<UI::Label>& subtitleLabel() const { return m_subtitle; }
    const std::shared_ptr<UI::Button>& button(int index) const { return index == 0 ? m_button0 : m_button1; }

protected:
    // Fills the card after the shared layout.
    virtual void initSubview() = 0;

private:
    std::shared_ptr<UI::View> m_backView;
    std::shared_ptr<UI::Label> m_subtitle;
    std::shared_ptr<UI::Button> m_button0;
    std::shared_ptr<UI::Button> m_button1;
    std::shared_ptr<UI::Button> m_closeButton;
};
