#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A large game card that shows fixed sample contents: picture, icon, name, offer and genre
// lines, a discount tag and an arrow. It keeps the game it is given and binds nothing of it.
class BtCollectCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(BtCollectCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game) { m_gameModel = std::move(game); }

    std::shared_ptr<UI::ImageView> picImg;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> offerLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> discountLab;
    std::shared_ptr<UI::ImageView> arrowImg;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
