#pragma once

#include "platform/render/Geometry.h"

#include <cstdint>
#include <memory>

namespace UI {
class View;
class ViewController;
}

// What the rebate game lists share: their three bar buttons' actions and the empty-state view.
class RebateListBar {
public:
    static constexpr std::int64_t helpTag = 1001;
    static constexpr std::int64_t questionTag = 1002;
    static constexpr std::int64_t recordTag = 1003;

    RebateListBar() = delete;

    // The bar's pictures and labels by tag (1001 to 1003).
    static const char* pictureOfTag(std::int64_t tag);
    static std::size_t labelOfTag(std::int64_t tag);

    // 1001 pushes the help page; 1002 lays the FAQ card over the navigation controller's view,
    // a question opening the help page at its row; 1003 pushes the records of `gameType`. Any
    // other tag does nothing.
    static void open(std::int64_t tag, UI::ViewController& page, std::int32_t gameType);

    // "暂无可申请的回馈", the question box and its five answers, in a white view; the picture
    // (57 x `pictureSize`) at `pictureTop`, the first line `titleGap` below it, `titleHeight` high.
    struct Layout {
        double pictureTop;
        double pictureSize;
        double titleGap;
        double titleHeight;
    };
    static std::shared_ptr<UI::View> noGameView(const Gfx::Rect& frame, const Layout& layout);
};
