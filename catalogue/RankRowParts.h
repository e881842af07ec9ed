#pragma once

#include <cstdint>
#include <memory>

class GameModel;

namespace UI {
class GradientLayer;
class ImageView;
class Label;
class View;
}

// What the BT and H5 rank rows share: the place number with its medal, the icon, the name and
// genre lines, the round action button and the separator, all in design units.
class RankRowParts {
public:
    RankRowParts() = delete;

    struct Parts {
        std::shared_ptr<UI::Label> numberLab;
        std::shared_ptr<UI::ImageView> numberImg;
        std::shared_ptr<UI::ImageView> headImg;
        std::shared_ptr<UI::Label> nameLab;
        std::shared_ptr<UI::Label> genreLab;
        std::shared_ptr<UI::View> downBtnView;
        std::shared_ptr<UI::GradientLayer> downBtnLayer;
        std::shared_ptr<UI::Label> downLab;
    };
    // The name at y `nameY`, the genre `genreGap` under it and a separator `separatorInset` short
    // of the screen's width.
    static Parts add(UI::View& content, double nameY, double genreGap, double separatorInset);
    // The place (index + 1), a medal over it on the first three rows, the icon and the action text.
    static void showPlaceIconAndAction(const Parts& parts, const GameModel& game, std::int64_t index);
};
