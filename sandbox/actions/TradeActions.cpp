/*
 * Wires up the trading actions. Most come from the other register functions, while the list action
 * is routed here by its scene.
 */
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerTable.h"
#include "sandbox/actions/Actions.h"
#include "sandbox/actions/TradeMarketLists.h"
#include "sandbox/actions/TradeRecordLists.h"

namespace Sandbox {

// The account-trading market.
void registerTradeActions(HandlerTable& table)
{
    registerTradeMarketActions(table);
    // One list action for the market's scenes and the user's records.
    table.add("trade_goods_list_v2", [](HandlerContext& context) {
        const std::string scene = context.request.value("scene");
        // The scene is passed on whole, prefix included. A missing prefix, as in an empty scene,
        // leads to the market lists.
        if (scene.starts_with("user_"))
            return TradeRecordLists::page(context, scene);
        return TradeMarketLists::page(context, scene);
    });
    registerTradeGoodsActions(table);
    registerTradeOrderActions(table);
    registerTradeRecordActions(table);
    registerTradeSellActions(table);
}

}
