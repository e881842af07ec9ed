/*
 * Measures where a label really puts ink by drawing it on an oversized canvas and scanning the
 * pixels for any that are not fully transparent. One way draws the label as it stands, the other
 * draws a copy made large enough for its whole text, so that a test can compare the two.
 */
#include "tests/support/LabelInk.h"

#include "platform/render/Bitmap.h"
#include "platform/render/FontFitting.h"
#include "platform/render/Painter.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace TestSupport {

namespace {

constexpr double inkScale = 2;
constexpr double inkMargin = 40;

}

LabelInk LabelInk::of(UI::Label& label)
{
    const Gfx::Rect bounds = label.bounds();
    Gfx::Painter painter({ bounds.width() + 2 * inkMargin, bounds.height() + 2 * inkMargin }, inkScale);
    // Puts the bounds' origin 40 points in from the canvas corner, so ink that spills out to the
    // left or above is still caught.
    painter.translate(inkMargin - bounds.x(), inkMargin - bounds.y());
    label.draw(painter, bounds);
    const Gfx::Bitmap bitmap = painter.takeBitmap();
    LabelInk ink;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.rgba(x, y).a == 0)
                continue;
            ++ink.pixels;
            // Pixels go back to points: with bounds at 0, pixel 80 gives 80 / 2 - 40 = 0. The
            // right and bottom edges use x + 1 and y + 1 to take in the pixel's far side.
            ink.left = std::min(ink.left, x / inkScale - inkMargin + bounds.x());
            ink.right = std::max(ink.right, (x + 1) / inkScale - inkMargin + bounds.x());
            ink.top = std::min(ink.top, y / inkScale - inkMargin + bounds.y());
            ink.bottom = std::max(ink.bottom, (y + 1) / inkScale - inkMargin + bounds.y());
        }
    }
    return ink;
}

LabelInk LabelInk::whole(const UI::Label& label, const Gfx::Font& font)
{
    const bool oneLine = label.numberOfLines() == 1;
    auto whole = UI::Label::make();
    whole->setNumberOfLines(oneLine ? 1 : 0);
    whole->setTextAlignment(label.textAlignment());
    whole->setTextColor(label.textColor());
    whole->setFont(font);
    // Each font keeps its proportion to the label's own: from 16 to 12 points the factor is 0.75,
    // so a 20 point run becomes 15.
    if (label.attributedText())
        whole->setAttributedText(Gfx::FontFitting::scaled(*label.attributedText(), font.size / label.font().size));
    else
        whole->setText(label.text());
    const Gfx::Size size = whole->sizeThatFits({ oneLine ? 0 : label.bounds().width(), 0 });
    whole->setFrame({ 0, 0, oneLine ? size.width + 1 : label.bounds().width(), size.height + 1 });
    return of(*whole);
}

// A label that left no ink counts as inside, and ink that just touches an edge does too.
bool LabelInk::insideBounds(const UI::Label& label) const
{
    const Gfx::Rect bounds = label.bounds();
    return pixels == 0
        || (left >= bounds.x() && right <= bounds.maxX() && top >= bounds.y() && bottom <= bounds.maxY());
}

}
