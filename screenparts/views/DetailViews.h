#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/render/Geometry.h"
#include "platform/render/TextStyle.h"

#include <functional>
#include <memory>
#include <string>

class CheckAllBtn;

namespace Gfx {
class Image;
}

namespace UI {
class Button;
class ImageView;
class Label;
class ScrollView;
class ScrollViewDelegate;
class View;
}

// The small views the detail page's tabs, the gift, payment and recharge screens are made of.
class DetailViews {
public:
    DetailViews() = delete;

    static double screenWidth();

    // A one-line label with the text as given, added to `parent` when it is set.
    static std::shared_ptr<UI::Label> label(UI::View* parent, const Gfx::Rect& frame, const Fnd::Str& text, const Gfx::Font& font,
        std::uint32_t color, Gfx::TextAlignment alignment = Gfx::TextAlignment::Left);
    // A plain view of that colour.
    static std::shared_ptr<UI::View> box(UI::View* parent, const Gfx::Rect& frame, std::uint32_t color);
    // An image view of the picture.
    static std::shared_ptr<UI::ImageView> picture(UI::View* parent, const Gfx::Rect& frame, std::shared_ptr<const Gfx::Image> image);
    // A button with a title that runs `action` on a tap; the action holds nothing of the caller
    // unless it captures it (capture the owner weakly).
    static std::shared_ptr<UI::Button> button(UI::View* parent, const Gfx::Rect& frame, const Fnd::Str& title, const Gfx::Font& font,
        std::uint32_t titleColor, std::function<void()> action);
    // The end-of-list block: 0xF2F2F2, "我是有底线的" centred 50 points down between its two
    // strokes.
    static std::shared_ptr<UI::View> endOfList(UI::View* parent, const Gfx::Rect& frame);
    // A tab's own scroll view: it fills `tab` (given 0xF2F2F2, like the scroll view), shows
    // no vertical indicator and reports to `delegate`.
    static std::shared_ptr<UI::ScrollView> tabScroll(UI::View& tab, const std::shared_ptr<UI::ScrollViewDelegate>& delegate);
    // Rounds a view's corners and clips it.
    static void round(UI::View& view, double radius);
    // A border of `width` in `color`.
    static void border(UI::View& view, double width, std::uint32_t color);
    // The show-more button of a folding card: unfolded, its title is "收起" and its arrow
    // turned over at the middle + 5; folded, `foldedTitle` and the arrow upright at the middle
    // + 30. The selected state means unfolded.
    static void setUnfolded(CheckAllBtn& button, bool unfolded, const std::string& foldedTitle);
};
