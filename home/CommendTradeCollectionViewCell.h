#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class CommendTradeCollectionViewCellDelegate;
class GoodsModel;

namespace UI {
class ImageView;
class Label;
}

// A trade listing card of the recommend page's trade row: picture, game name, listing title,
// date and price; a tap on the card goes to the delegate. Items are W / 2 × s(160); the card
// stands centred in the cell.
class CommendTradeCollectionViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(CommendTradeCollectionViewCell, UI::CollectionViewCell)

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<GoodsModel>& goodsModel() const { return m_goodsModel; }
    void setGoodsModel(std::shared_ptr<GoodsModel> goods);
    void toTradeDetailVC();

    std::weak_ptr<CommendTradeCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> timeLabel;
    std::shared_ptr<UI::Label> currencyLabel;
    std::shared_ptr<UI::Label> welfareLab; // the price, right aligned

private:
    void initSubview();

    std::shared_ptr<GoodsModel> m_goodsModel;
};
