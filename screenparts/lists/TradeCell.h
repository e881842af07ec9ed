#pragma once

#include "kernel/base/BaseTableViewCell.h"

#include <memory>
#include <string>
#include <vector>

class GoodsModel;

namespace UI {
class ImageView;
class Label;
class TableView;
struct IndexPath;
}

// A listing row of the trade lists, 118 high: cover, title, game name, the listing or deal
// time, the sub-account's age and recharges, and the price in red.
class TradeCell : public BaseTableViewCell {
public:
    UI_OBJECT(TradeCell, BaseTableViewCell)

    static constexpr double rowHeight = 118;

    void initSubview() override;
    // A row of `table` (reused or made under `identifier`) showing the goods at the row.
    static std::shared_ptr<TradeCell> cellFor(UI::TableView& table, const std::string& identifier,
        const std::vector<std::shared_ptr<GoodsModel>>& goods, const UI::IndexPath& indexPath);

    const std::shared_ptr<GoodsModel>& goodsModel() const { return m_goodsModel; }
    void setGoodsModel(std::shared_ptr<GoodsModel> goods);

    std::shared_ptr<UI::ImageView> headImg;
    std::shared_ptr<UI::Label> timeLab;
    std::shared_ptr<UI::Label> totalLab;
    std::shared_ptr<UI::Label> titleLab;
    std::shared_ptr<UI::Label> desLab;
    std::shared_ptr<UI::Label> numLab;

private:
    std::shared_ptr<GoodsModel> m_goodsModel;
};
