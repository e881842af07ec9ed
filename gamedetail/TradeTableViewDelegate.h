#pragma once

#include <memory>

class GoodsModel;

// Told of a tap on a goods row of a game's trade tab. Optional: the default does nothing.
class TradeTableViewDelegate {
public:
    virtual ~TradeTableViewDelegate() = default;
    virtual void tradeTableView_toDetail(const std::shared_ptr<GoodsModel>&) { }
};
