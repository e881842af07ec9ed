#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A game of the homepage's footprint row: the game's icon, or for the summary item (a model
// without a game name) "共N款" or "暂无" on grey.
class UserHomepageCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(UserHomepageCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    void setGameModel(std::shared_ptr<GameModel> model);

    std::shared_ptr<GameModel> gameModel;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> numLab;
};
