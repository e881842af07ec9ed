#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// The detail page of one trade listing. The page itself is still to be built; the recommend
// page opens it.
class TradeGoodsDetailVC : public BaseVC {
public:
    UI_OBJECT(TradeGoodsDetailVC, BaseVC)

    // The listing's id and picture.
    std::int32_t gid { 0 };
    Fnd::Str goods_pic;
    // 1: offer "更多" (the goods of the same game), which runs moreGameGoodsClick (game name, id).
    std::int32_t moreFlag { 0 };
    std::function<void(Fnd::Str gamename, Fnd::Str gameid)> moreGameGoodsClick;
    // Called after the user bought the goods.
    std::function<void()> buySuccess;
};
