#pragma once

#include "tests/payment/LedgerFixture.h"

#include <memory>
#include <string>
#include <vector>

class GoodsModel;
class PayDoVC;
class TradeBuyGoodsVC;

namespace TradeTests {

// The ledger pages' client with demo002 logged in (real name on record), onto whose stack the
// purchase pages are pushed.
class TradePurchaseFixture : public LedgerTests::LedgerFixture {
protected:
    TradePurchaseFixture();

    // A listing as the detail page hands it over.
    static std::shared_ptr<GoodsModel> listing(std::int32_t gid, std::int32_t price, const std::string& gameid = "101");
    // The purchase page of `goods` with the channel list `paySort`, pushed.
    std::shared_ptr<TradeBuyGoodsVC> openPurchase(
        const std::vector<std::string>& paySort, std::shared_ptr<GoodsModel> goods = nullptr, int showAlert = 0);
    // Taps confirm on the purchase page; expects exactly one "trade_goods_order" of listing 710
    // with MyCard in TWD, and returns the cashier it opened (null when none).
    std::shared_ptr<PayDoVC> confirmMyCardOrderOf710(TradeBuyGoodsVC& page);
    // "确认支付", then "完成" on the sandbox's cashier page; false when one of them is missing.
    bool payOnCashier(PayDoVC& cashier);
    // Until the cashier's page has loaded with this title.
    bool waitForCashierPage(PayDoVC& cashier, const std::string& title);
    // "完成" on the cashier's paid page; true once the cashier has left the stack.
    bool tapDoneOnCashier(PayDoVC& cashier);
    // A column of the sandbox's listing.
    std::string goodsColumn(int gid, const std::string& column);
    std::size_t toastCount(const std::string& text) const;
};

}
