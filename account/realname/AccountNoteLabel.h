#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"

#include <memory>

namespace UI {
class Label;
}

// The multi-line texts of the real-name, policy and cancellation screens: a label with any
// number of lines, its text converted to the interface's script, at (x, y) with the width
// given and the height that fits the text at that width, at most 300 points.
class AccountNoteLabel {
public:
    AccountNoteLabel() = delete;

    static constexpr double maxFittedHeight = 300;

    static std::shared_ptr<UI::Label> make(const Fnd::Str& text, const Gfx::Font& font, const Gfx::Color& color,
        double x, double y, double width);
    // Sets the label's height to the one that fits its text at its width (at most 300).
    static void fitHeight(UI::Label& label);
};
