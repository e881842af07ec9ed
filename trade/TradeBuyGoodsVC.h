#pragma once

#include "core/screens/BaseVC.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <functional>
#include <memory>

class GoodsModel;

// The purchase page "购买商品" of one listing. The page itself is still to be built.
class TradeBuyGoodsVC : public BaseVC {
public:
    UI_OBJECT(TradeBuyGoodsVC, BaseVC)

    std::shared_ptr<GoodsModel> goodsModel;
    Fnd::Str pic; // the listing's picture
    std::int32_t is_showAlert { 0 }; // 1: the purchase rules overlay first
    // Called once the purchase is paid.
    std::function<void()> buySuccess;
};
