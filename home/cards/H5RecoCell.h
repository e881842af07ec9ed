#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A small H5 game card: icon with a discount flag, name, genre and a "开始玩" face. It has no
// action of its own.
class H5RecoCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(H5RecoCell, UI::CollectionViewCell)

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
