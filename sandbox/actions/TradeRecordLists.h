#pragma once

#include "sandbox/Forward.h"
#include "sandbox/Reply.h"

#include <string>

namespace Sandbox {

// "trade_goods_list_v2" for the user's trade records: "user_all", "user_buy", "user_selling",
// "user_sold".
class TradeRecordLists {
public:
    TradeRecordLists() = delete;
    static Reply page(HandlerContext&, const std::string& scene);
};

}
