#pragma once

#include "sandbox/Forward.h"
#include "sandbox/Reply.h"

#include <string>

namespace Sandbox {

// "trade_goods_list_v2" for the market's scenes: "normal" (on sale) and "trends" (recent deals).
class TradeMarketLists {
public:
    TradeMarketLists() = delete;
    static Reply page(HandlerContext&, const std::string& scene);
};

}
