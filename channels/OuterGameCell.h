#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// One 100 x 152 game tile of a sideways collection row: icon with the VIP label of a BT game,
// the discount badge of the others, name, genre and the "开始玩" / "下载" pill. The whole tile
// is the tap target of its row.
class OuterGameCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(OuterGameCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::View> cardView;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::ImageView> vipImg;
    std::shared_ptr<UI::Label> vipLab;
    std::shared_ptr<UI::ImageView> discountImg;
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> welfareLab;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
