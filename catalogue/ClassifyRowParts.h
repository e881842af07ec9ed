#pragma once

#include "screenparts/lists/GameRowParts.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// What the game rows of the classify page share: the white card on the grey row, the icon in
// it, and the orange discount badge of the discount and H5 rows.
class ClassifyRowParts {
public:
    ClassifyRowParts() = delete;

    struct Card {
        std::shared_ptr<UI::View> bgView;
        std::shared_ptr<UI::ImageView> headImg;
    };
    // The 0xF3F3F3 content, the white card (5, 10, 270, 89) scaled with corner radius 10 scaled,
    // and the 69-unit icon at (5, iconY) scaled, corner radius 15, "bt_place_head" until a fill.
    static Card addCard(UI::View& content, double iconY);
    // The 40 x 16 badge: corner radius 8, an orange gradient (0xFF9600 to 0xFF5543), white
    // centred 12-point text.
    static GameRowParts::DiscountMark addBadge(UI::View& card);
    // The figure (flash_discount while is_flash is 1) followed by a 9-point "折".
    static void showDiscountText(UI::Label& label, const GameModel& game);
    // The icon from gameicon, the placeholder until it loads.
    static void showIcon(UI::ImageView& icon, const GameModel& game);
};
