#pragma once

#include "platform/foundation/Str.h"
#include "platform/render/Font.h"

#include <cstdint>
#include <memory>

namespace UI {
class Button;
class ImageView;
class Label;
class View;
}

// What the result rows of the search screen share: the icon, the name sized to its text, the
// grey second line, the separator, the type badge of the gift and server rows and their inert
// button.
class SearchRowParts {
public:
    SearchRowParts() = delete;

    struct Parts {
        std::shared_ptr<UI::ImageView> icon;
        std::shared_ptr<UI::Label> nameLab;
        std::shared_ptr<UI::Label> lineLab;
        std::shared_ptr<UI::View> separator;
    };
    // Icon (16, 14, 44, 44), name at (70, 16) 18 high in 0x323233, the second line at
    // (lineX, 42, 150, 14) in system 13 0x8A9099, the 0.5-point line 0xEEEEEE at y 71.
    static Parts add(UI::View& content, const Gfx::Font& nameFont, double lineX);
    // The 32 x 18 badge: white centred text, corner radius 9, clipped.
    static std::shared_ptr<UI::Label> addTypeBadge(UI::View& content);
    // The disabled 53 x 22 button at (W - 68, 24): 0x288DFF title and border, system 13.
    static std::shared_ptr<UI::Button> addButton(UI::View& content);

    // The width `text` needs in `font`, at most `limit`.
    static double textWidth(const Fnd::Str& text, const Gfx::Font& font, double limit);
    // The icon with its placeholder, and the name (converted) as wide as it needs up to `limit`.
    static void showIconAndName(Parts& parts, const Fnd::Str& icon, const Fnd::Str& name, double limit);
    // The badge 5 points right of the name: "BT", "折扣" or "H5" by game type; empty for others.
    static void showTypeBadge(UI::Label& badge, const UI::Label& name, std::int32_t gameType);
};
