#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A game the user played lately, on the H5 page's strip: icon and name. A tap selects the item.
class H5PlayedGameCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(H5PlayedGameCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
