#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A small BT game card: icon with a strip for the game's label, name, genre and a label pill.
// It has no action of its own.
class BTBoutiqueGameCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(BTBoutiqueGameCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::ImageView> vipImg;
    std::shared_ptr<UI::Label> vipLab;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> welfareLab;

private:
    void initSubview();

    std::shared_ptr<GameModel> m_gameModel;
};
