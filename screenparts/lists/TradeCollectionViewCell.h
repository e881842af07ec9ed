#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class GoodsModel;
class TradeCollectionViewCellDelegate;

namespace UI {
class ImageView;
class Label;
}

// A hot-pick card of the market's strip: picture, game name, listing title, date and the
// price with its "￥" just left of it. Cells are 160s square; the 150s card is centred on
// x = (W - 12s) / 4. A tap anywhere on it goes to the delegate.
class TradeCollectionViewCell : public UI::CollectionViewCell {
public:
    UI_OBJECT(TradeCollectionViewCell, UI::CollectionViewCell)

    // The labels a listing card fills.
    struct CardLabels {
        UI::ImageView& headImg;
        UI::Label& nameLab;
        UI::Label& genreLab;
        UI::Label& welfareLab;
        UI::Label& currencyLabel;
        UI::Label& timeLabel;
    };
    // Fills a listing card; the "￥" moves to the measured width of the price.
    static void fillCard(const CardLabels& card, const GoodsModel& model);

    void initWithFrame(const Gfx::Rect& frame) override;

    const std::shared_ptr<GoodsModel>& goodsModel() const { return m_goodsModel; }
    void setGoodsModel(std::shared_ptr<GoodsModel> goods);
    void toTradeDetailVC();

    std::weak_ptr<TradeCollectionViewCellDelegate> delegate;
    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> nameLab;
    std::shared_ptr<UI::Label> welfareLab;
    std::shared_ptr<UI::Label> genreLab;
    std::shared_ptr<UI::Label> currencyLabel;
    std::shared_ptr<UI::Label> timeLabel;

private:
    std::shared_ptr<GoodsModel> m_goodsModel;
};
