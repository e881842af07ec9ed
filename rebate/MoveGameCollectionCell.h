#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class MoveGameModel;

namespace UI {
class ImageView;
class Label;
}

// A game on offer in the transfer page's grid: icon, name, genre and the type tag ("BT",
// "<discount>折" or "手游", "H5").
class MoveGameCollectionCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(MoveGameCollectionCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<MoveGameModel>& moveGameModel() const { return m_moveGameModel; }
    void setMoveGameModel(std::shared_ptr<MoveGameModel> model);

    std::shared_ptr<UI::ImageView> iconImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> tagLab;

private:
    std::shared_ptr<MoveGameModel> m_moveGameModel;
};
