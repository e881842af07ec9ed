#pragma once

#include "home/sections/CommendCollectionViewGameTypeCellDelegate.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;
class BaseModel;
namespace UI {
class Button;
class ImageView;
class Label;
}

// A game of the genre module: icon, name and the "赠代金券" badge of a game with vouchers.
class CommendCollectionViewGameTypeCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendCollectionViewGameTypeCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setGameModel(const std::shared_ptr<GameModel>& game);
    // The tap button's action: the game to the delegate.
    void toGameDetailVC();

    std::shared_ptr<GameModel> gameModel;
    // A trade listing; the genre module never sets it.
    std::shared_ptr<BaseModel> goodsModel;
    std::weak_ptr<CommendCollectionViewGameTypeCellDelegate> delegate;

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Button> tapButton;
};
