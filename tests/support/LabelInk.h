#pragma once

#include "platform/render/Font.h"

namespace UI {
class Label;
}

namespace TestSupport {

// Where a label's text leaves ink when the label draws it (its text only, no background), at 2x
// on a canvas reaching 40 points past its bounds on every side; in the label's bounds
// coordinates, in points.
struct LabelInk {
    int pixels { 0 };
    double left { 1e9 };
    double right { -1e9 };
    double top { 1e9 };
    double bottom { -1e9 };

    static LabelInk of(UI::Label& label);
    // The label's text drawn whole in `font` (an attributed text with each of its fonts scaled as
    // `font` is to the label's font), on one line or, for a label of several lines, wrapped at
    // its width without a height limit.
    static LabelInk whole(const UI::Label& label, const Gfx::Font& font);

    // Whether every inked pixel lies inside the label's bounds.
    bool insideBounds(const UI::Label& label) const;
};

}
