#pragma once

#include "platform/render/AttributedText.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include <optional>
#include <string>

namespace Gfx {

class TextLayout;

// Shrinks a text's fonts until the whole text shows in a box, for labels that fit their font
// size to their width. It lays the text out in the caller's layout (lines, line break mode,
// kern and spacing already set there), so the scale it picks is the one that layout draws.
class FontFitting {
public:
    // The grid of the sizes tried, in points: fonts drawn at a shrunk size stay few.
    static constexpr double sizeStep = 0.5;

    // Sets the layout's text and default font with every font scaled (attachments, kern and
    // line spacing keep their sizes).
    static void setText(TextLayout& layout, const Font& font, const std::optional<AttributedText>& attributed,
        const std::string& plain, double scale);

    // The largest scale in [minimumScale, 1] at which the whole text shows in box: one line
    // (numberOfLines 1) no wider than the box; more lines within the box's width, line limit and
    // height, none cut. The scale puts the font on the grid of sizeStep points, except at the
    // minimum itself. A text that does not fit at the minimum takes the minimum. The layout is
    // left set to the scale returned, with box as its max size.
    static double fit(TextLayout& layout, const Font& font, const std::optional<AttributedText>& attributed,
        const std::string& plain, int numberOfLines, Size box, double minimumScale);

    static Font scaled(Font font, double scale);
    static AttributedText scaled(const AttributedText& text, double scale);
};

}
