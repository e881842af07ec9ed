#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class CommendLimitCollectionViewCellDelegate;
class GameModel;

namespace UI {
class ImageView;
class Label;
}

// A game card of the inserted ad's strip (layout 3): icon, name, genre and a "下载" pill; a tap
// anywhere on the card goes to the delegate.
class CommendLimitCollectionViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendLimitCollectionViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    void toGameDetailVC();

    std::weak_ptr<CommendLimitCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> welfareLab;

private:
    std::shared_ptr<GameModel> m_gameModel;
};
