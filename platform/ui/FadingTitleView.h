#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace UI {

class Label;

// A navigation title that follows a list's scroll offset: the large one-line title fades out
// over the first `fadeOut` points; from there the small title and the subtitle under it fade in
// over `fadeIn` points. Only one of the two forms is shown at a time.
class FadingTitleView : public View {
public:
    UI_OBJECT(FadingTitleView, View)

    void initWithFrame(const Gfx::Rect& frame) override;

    // Shows the form for a vertical content offset.
    void setScrollOffset(double y);

    double fadeOut { 30 };
    double fadeIn { 20 };
    std::shared_ptr<Label> titleLab1; // large title
    std::shared_ptr<Label> titleLab2; // small title
    std::shared_ptr<Label> titleLab3; // subtitle
};

}
