#pragma once

#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace UI {
class View;
}

// The rules of the questions and answers: a white card over a dark veil with the title, three
// measured paragraphs and "我知道了", which closes it. The veil ignores taps.
class AskQuestionTipView : public UI::View {
public:
    UI_OBJECT(AskQuestionTipView, UI::View)

    void initWithFrame(const Gfx::Rect& frame) override;
    void close();

    std::shared_ptr<UI::View> card;

    // The coloured ranges (UTF-16 location, length, colour) of paragraph 0, 1 or 2.
    struct Range {
        std::size_t location;
        std::size_t length;
        std::uint32_t color;
    };
    static std::vector<Range> rangesOf(int paragraph);
};
