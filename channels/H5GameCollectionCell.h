#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;
class H5GameCollectionCellDelegate;

namespace UI {
class Button;
class ImageView;
class Label;
}

// A recommended H5 game of the H5 page's strip: icon with its discount badge, name, genre and
// welfare pill; a tap on its top s(85) goes to the delegate, a tap below selects the item.
class H5GameCollectionCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(H5GameCollectionCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    // The top button: the delegate's game_toGameDetailVC with the cell's game.
    void toGameDetailVC();

    std::weak_ptr<H5GameCollectionCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::ImageView> zkImg;
    std::shared_ptr<UI::Label> zkLab;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> welfareLab;
    std::shared_ptr<UI::Button> detailBtn;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
