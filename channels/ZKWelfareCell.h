#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A welfare tile: the game's icon with a discount badge, name, genre and a pill; a game named
// "more" is the fixed "更多" tile. A tap is the collection's.
class ZKWelfareCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(ZKWelfareCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::ImageView> bgImg;
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> getBtn;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
