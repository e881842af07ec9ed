#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class CommendCollectionViewCellDelegate;
class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A small game card of the recommend page's game row: icon, name, genre and a label pill; a tap
// on the card goes to the delegate. Items are c × s(85), c = (W − 15) / 5.
class CommendCollectionViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendCollectionViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    void toGameDetailVC();

    std::weak_ptr<CommendCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> welfareLab;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
