#pragma once

#include <memory>

class GoodsModel;

// Told of a tap on a hot-pick card. Optional: the default does nothing.
class TradeCollectionViewCellDelegate {
public:
    virtual ~TradeCollectionViewCellDelegate() = default;
    virtual void game_toTradeDetailVC(const std::shared_ptr<GoodsModel>&) { }
};
