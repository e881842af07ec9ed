#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace UI {
class Button;
class Label;
}

// The queue tip of the member downloads: a blue header with a picture and the title, the tip
// lines (the second one always grey) and "我知道啦", which closes it. The card is centred on
// the screen and as tall as its lines. While it is shown the visible screen cannot be swiped
// back; closing turns the swipe back on. Setting the properties later changes nothing shown.
class DownloadTipView : public UI::View {
public:
    UI_OBJECT_IDENTITY(DownloadTipView, UI::View)
    static std::shared_ptr<DownloadTipView> make(
        const Gfx::Rect& frame, std::vector<Fnd::Str> lines, const Fnd::Str& title, const std::string& imageName);

    void close();

    std::vector<Fnd::Str> strAry;
    std::string titleStr;
    std::string imageStr;
    std::shared_ptr<UI::View> alphaView;
    std::shared_ptr<UI::View> backView;
    std::shared_ptr<UI::View> btnView;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Button> closeBtn;
    // The line labels, in order.
    std::vector<std::shared_ptr<UI::Label>> lineLabels;

private:
    void build();
};
