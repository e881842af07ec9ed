#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A game of the selling game chooser: icon, name and arrow.
class TradeChooseGameCell : public BaseTableViewCell {
public:
    UI_OBJECT(TradeChooseGameCell, BaseTableViewCell)

    void initSubview() override;
    void setGameModel(const std::shared_ptr<GameModel>& game);

    std::shared_ptr<GameModel> gameModel;

private:
    std::shared_ptr<UI::ImageView> m_iconImg;
    std::shared_ptr<UI::Label> m_nameLab;
};
