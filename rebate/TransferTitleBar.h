#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace UI {
class ImageView;
class Label;
}

// The white title bar the transfer pages draw themselves: (0, 0, W, S + 44), a back button
// with "bt_back" at the left, the title (16 pt, 0x333333) whose tap also goes back, and a
// 1-point line of 0xEEEEEE along the bottom.
class TransferTitleBar : public UI::View {
public:
    UI_OBJECT(TransferTitleBar, UI::View)

    // The bar over `parent` with the back image at y `backImageY` in its button.
    static std::shared_ptr<TransferTitleBar> addTo(UI::View& parent, double backImageY, std::function<void()> back);

    void setTitle(const Fnd::Str& title);

    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::ImageView> backImg;
    std::function<void()> backClick;
};
