#pragma once

#include "screenparts/cards/CommendGameTypeView_3_cellDelegate.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;
class GoodsModel;

namespace UI {
class Button;
class ImageView;
class Label;
}

// One game of the limited-time discount strip: icon, name and price; in a flash sale the
// flash price beside the regular discount struck through. A clear button over the card
// reports the tap.
class CommendGameTypeView_3_cell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendGameTypeView_3_cell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setGameModel(const std::shared_ptr<GameModel>& model);
    std::shared_ptr<GameModel> gameModel() const { return m_gameModel; }
    // The tap button's action: the delegate's game_toGameDetailVC with the game.
    void toGameDetailVC();

    // Never set by the module.
    std::shared_ptr<GoodsModel> goodsModel;
    std::weak_ptr<CommendGameTypeView_3_cellDelegate> delegate;

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    // The price shown.
    std::shared_ptr<UI::Label> genreLab;
    // The regular discount, struck through by the line.
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::View> discountLineView;
    std::shared_ptr<UI::Button> m_tapBtn;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
