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

// The row of an H5 game in the older server-open table (90 high): icon, name with the discount
// badge, "genre | H5游戏", the opening day and time in red before the server name, and a round
// "开始" mark in the game's button colour. Every fill sets every view a game changes.
class H5FormCell : public BaseTableViewCell {
public:
    UI_OBJECT_IDENTITY(H5FormCell, BaseTableViewCell)

    // Made with makeWithReuseIdentifier<H5FormCell>(identifier).
    void initSubview() override;

    void setCellData(const std::shared_ptr<GameModel>& game, const Fnd::Str& timeType);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::View> disImg;
    std::shared_ptr<UI::GradientLayer> disLayer;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> typeLab;
    std::shared_ptr<UI::Label> platLab;
    std::shared_ptr<UI::Label> detailLab;
};
