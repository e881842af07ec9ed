/*
 * Lays one full-height title over a stacked pair of labels and switches between the two forms by
 * scroll offset.
 */
#include "platform/ui/FadingTitleView.h"

#include "platform/ui/Label.h"

#include <algorithm>

namespace UI {

void FadingTitleView::initWithFrame(const Gfx::Rect& frame)
{
    View::initWithFrame(frame);
    const double width = frame.width();
    titleLab1 = Label::make({ 0, 0, width, frame.height() });
    titleLab2 = Label::make({ 0, 4, width, 20 });
    titleLab3 = Label::make({ 0, 24, width, 16 });
    for (const auto& label : { titleLab1, titleLab2, titleLab3 }) {
        label->setTextAlignment(Gfx::TextAlignment::Center);
        addSubview(label);
    }
    titleLab2->setAlpha(0);
    titleLab3->setAlpha(0);
}

void FadingTitleView::setScrollOffset(double y)
{
    const bool large = y < fadeOut;
    titleLab1->setHidden(!large);
    titleLab2->setHidden(large);
    titleLab3->setHidden(large);
    if (large) {
        // With the default fadeOut of 30, an offset of 15 gives 0.5.
        titleLab1->setAlpha(1 - y / fadeOut);
        return;
    }
    // Starts at 0 where the large title ends: with the defaults, offset 40 gives 10 / 20 = 0.5,
    // and from 50 on it stays 1.
    const double alpha = std::min(1.0, (y - fadeOut) / fadeIn);
    titleLab2->setAlpha(alpha);
    titleLab3->setAlpha(alpha);
}

}
