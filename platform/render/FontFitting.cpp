#include "platform/render/FontFitting.h"

#include "platform/render/TextLayout.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace Gfx {

namespace {

constexpr double fitEpsilon = 1e-6;

// Whether the text, as the layout holds it, shows whole in the box.
bool showsWhole(TextLayout& layout, int numberOfLines, Size box)
{
    if (numberOfLines == 1) {
        // One line: its natural width (a clipped line is measured no wider than its box).
        layout.setMaxSize({});
        bool narrowEnough = layout.measure().width <= box.width + fitEpsilon;
        layout.setMaxSize(box);
        return narrowEnough && layout.lineCount() == layout.totalLineCount();
    }
    layout.setMaxSize(box);
    return layout.lineCount() == layout.totalLineCount() && layout.measure().width <= box.width + fitEpsilon;
}

}

Font FontFitting::scaled(Font font, double scale)
{
    font.size *= scale;
    return font;
}

AttributedText FontFitting::scaled(const AttributedText& text, double scale)
{
    AttributedText result = text;
    for (const auto& run : text.runs()) {
        if (!run.attributes.font)
            continue;
        TextAttributes font;
        font.font = scaled(*run.attributes.font, scale);
        result.addAttributes(run.range, font);
    }
    return result;
}

void FontFitting::setText(TextLayout& layout, const Font& font, const std::optional<AttributedText>& attributed,
    const std::string& plain, double scale)
{
    layout.setFont(scaled(font, scale));
    if (!attributed)
        layout.setText(plain);
    else if (scale == 1)
        layout.setAttributedText(*attributed);
    else
        layout.setAttributedText(scaled(*attributed, scale));
}

double FontFitting::fit(TextLayout& layout, const Font& font, const std::optional<AttributedText>& attributed,
    const std::string& plain, int numberOfLines, Size box, double minimumScale)
{
    double laidOut = 1;
    auto fitsAt = [&](double scale) {
        laidOut = scale;
        setText(layout, font, attributed, plain, scale);
        return showsWhole(layout, numberOfLines, box);
    };
    if (font.size <= sizeStep || box.width <= 0 || fitsAt(1))
        return 1;
    // The sizes below the font's on the grid, down to the minimum (never below one step); the
    // minimum last.
    const double smallest = std::max(std::min(minimumScale, 1.0) * font.size, sizeStep);
    std::vector<double> scales;
    for (double size = std::ceil(font.size / sizeStep - 1) * sizeStep; size > smallest + fitEpsilon; size -= sizeStep)
        scales.push_back(size / font.size);
    scales.push_back(smallest / font.size);
    // The first (largest) of them that fits: when a size does not fit, no larger one does.
    size_t low = 0, high = scales.size() - 1;
    if (!fitsAt(scales[high]))
        return scales[high];
    while (low < high) {
        size_t middle = (low + high) / 2;
        if (fitsAt(scales[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    if (laidOut != scales[low])
        fitsAt(scales[low]);
    return scales[low];
}

}
