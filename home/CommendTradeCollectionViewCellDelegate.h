#pragma once

#include <memory>

class GoodsModel;

// Told of a tap on a trade listing card of the recommend page. Optional: the default does nothing.
class CommendTradeCollectionViewCellDelegate {
public:
    virtual ~CommendTradeCollectionViewCellDelegate() = default;
    virtual void game_toTradeDetailVC(const std::shared_ptr<GoodsModel>&) { }
};
