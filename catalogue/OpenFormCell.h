#pragma once

#include "kernel/base/BaseTableViewCell.h"
#include "platform/foundation/Str.h"

#include <memory>
#include <string>

class GameModel;

namespace UI {
class GradientLayer;
class ImageView;
class Label;
class View;
}

// One server of a server-open table on its timeline: a dot and a line down the left edge, the
// opening day, time and server name in blue, the game's icon, name, discount badge, genre and
// size, the opening-day tag and the right-hand label ("福利", "下载" or "开始") in the game's
// button colour. Both setters set every view a fill may change. Taps are the owner's.
class OpenFormCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(OpenFormCell, BaseTableViewCell)

    // Made with makeWithReuseIdentifier<OpenFormCell>(identifier).
    void initSubview() override;

    // A BT game: no badge, no tag, "福利".
    void setCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& timeType);
    // A discount or H5 game: the badge, the opening-day tag, "下载" or "开始" (H5).
    void setDiscountGameCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& timeType);

    std::shared_ptr<UI::Label> platLab;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::View> disImg;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> firstLab;
    std::shared_ptr<UI::Label> detailLab;

private:
    // The icon, the converted name, the time line and the label's colour.
    void fillCommon(const GameModel& game, const Fnd::Str& timeType);
    // The genre, with the size when client_size is a positive number.
    void showGenreAndSize(const GameModel& game);
};
