#pragma once

#include "platform/foundation/Json.h"
#include "platform/render/Geometry.h"

#include <array>
#include <functional>
#include <memory>

namespace UI {
class Button;
class GradientLayer;
class ImageView;
class Label;
class View;
}

// What the two reservation rows share: the icon, the name, genre and reservation-count lines,
// the eight tag chips on two rows and the reservation button with its gradient and text, all
// filled from the game dictionary as the reply carries it.
class ReserveRowParts {
public:
    ReserveRowParts() = delete;

    static constexpr std::size_t tagCount = 8;

    struct Parts {
        std::shared_ptr<UI::ImageView> headImg;
        std::shared_ptr<UI::Label> nameLab;
        std::shared_ptr<UI::Label> genreLab;
        std::shared_ptr<UI::Label> desLab;
        std::array<std::shared_ptr<UI::Label>, tagCount> tagLabs;
        std::shared_ptr<UI::Button> attendBtn;
        std::shared_ptr<UI::GradientLayer> btnLayer;
        std::shared_ptr<UI::Label> btnLab;
    };

    // The icon at `iconFrame` (corner radius 15, clipped), the name line `nameWidth` wide, the
    // genre and count lines under it and the eight hidden tag chips, in `card`.
    static void addTexts(Parts& parts, UI::View& card, const Gfx::Rect& iconFrame, double nameWidth);
    // The button on grey 0xBBBBBB with its gradient from 0x288DFF to 0x694CFF towards
    // `gradientEnd` and its white text label at `textFrame` in the system font of `fontSize`.
    static void addButton(Parts& parts, UI::View& card, const Gfx::Rect& frame, Gfx::Point gradientEnd, const Gfx::Rect& textFrame,
        double fontSize, const char* title, std::function<void()> action);

    // Icon, name, genre (measured), "%@人预约" with the count in red, and the tags with their
    // rows `firstRowGap` and `secondRowGap` under the genre line.
    static void showGame(const Parts& parts, const Fnd::Json& game, double firstRowGap, double secondRowGap);
    // The button by "status": "0" `notReserved` on the gradient, "1" "已预约" on grey, "10"
    // "已上线" on the gradient; any other leaves it as it is.
    static void showStatus(const Parts& parts, const Fnd::Json& status, const char* notReserved);

    // "top_labels_pre" then "top_labels", a value that is not a list adding nothing.
    static std::vector<Fnd::Json> tags(const Fnd::Json& game);
};
