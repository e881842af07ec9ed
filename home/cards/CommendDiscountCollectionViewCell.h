#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class CommendDiscountCollectionViewCellDelegate;
class GameModel;

namespace UI {
class ImageView;
class Label;
class View;
}

// A row-wide discount game card: icon, name with a red discount badge, genre or size with up to
// three outlined tags, the summary and a "下载" face; a tap on the card goes to the delegate.
class CommendDiscountCollectionViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendDiscountCollectionViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;
    const std::shared_ptr<GameModel>& gameModel() const { return m_gameModel; }
    void setGameModel(std::shared_ptr<GameModel> game);
    void toGameDetailVC();

    std::weak_ptr<CommendDiscountCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::View> disBgView;
    std::shared_ptr<UI::Label> disLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> infoLab;

private:
    void initSubview();
    std::shared_ptr<UI::Label> tagLabel(int tag) const;

    std::shared_ptr<GameModel> m_gameModel;
};
