#pragma once

#include "api/transport/HTTP.h"
#include "platform/foundation/Str.h"

#include <cstdint>

// The account-trading market: choosing the game and sub-account to sell, publishing and
// editing goods with their pictures, lists and details, price changes, taking off and
// deleting goods, payment settings, buying and cancelling. Every request carries the
// channel id under "tgid". Every method sends one request and returns; the outcome arrives
// through the blocks, any of which may be empty. Never instantiated; main thread.
class TradeApi {
public:
    using Success = HTTP::Success;
    using Login = HTTP::Login;
    using Failure = HTTP::Failure;

    TradeApi() = delete;

    static void getUserChargedGameList(Success, Login, Failure);
    static void getUserChargedGameSubAccountList(const Fnd::Str& gameid, Success, Login, Failure);
    static void getTradeCode(const Fnd::Str& gameid, Success, Login, Failure);

    // Publishes a good: a multipart upload of the encrypted fields and the pictures in
    // order. The reply reaches success cleaned; no indicator, no login block.
    static void userPublishSellAccountInfo(const Fnd::Str& gameid, const Fnd::Str& xh_username, const Fnd::Str& server_info,
        std::int32_t xh_client, const Fnd::Str& goods_price, const Fnd::Str& goods_title, const Fnd::Str& goods_description,
        const Fnd::Str& code, const Fnd::Str& xh_passwd, const HTTP::Images& imgAry, Success, Failure);

    static void getTradeGoodsList(const Fnd::Str& scene, const Fnd::Str& gameid, const Fnd::Str& orderBy, std::int32_t rm_gid,
        const Fnd::Str& r_time, std::int32_t page, std::int32_t pagecount, Success, Failure);
    // The only method of the market that shows the busy indicator.
    static void getTradeGoodsDetail(std::int32_t gid, const Fnd::Str& type, Success, Login, Failure);
    static void modifyGoodsPrice(std::int32_t gid, const Fnd::Str& price, const Fnd::Str& code, Success, Login, Failure);
    static void offShelfGoods(std::int32_t gid, Success, Login, Failure);
    static void deleteGoodsRecord(std::int32_t gid, Success, Login, Failure);
    static void getTradeGoodsOrderPage(Success, Failure);
    static void userBuyGoods(std::int32_t gid, std::int32_t pay_type, const Fnd::Str& currencyCode, Success, Login, Failure);

    // Stores an edited good with the pictures added since; "d_pids" names the removed ones.
    // As the publish call, and the request text goes to the log.
    static void userModifySellAccountInfo(const Fnd::Str& gameid, const Fnd::Str& xh_username, const Fnd::Str& server_info,
        std::int32_t xh_client, const Fnd::Str& goods_price, const Fnd::Str& goods_title, const Fnd::Str& goods_description,
        const HTTP::Images& imgAry, std::int32_t gid, const Fnd::Str& d_pids, const Fnd::Str& xh_passwd, Success, Failure);

    static void deleteGoodsImage(std::int32_t gid, std::int32_t pid, Success, Login, Failure);
    static void userWithdrawGold(const Fnd::Str& amount, Success, Login, Failure);
    static void userCancelPay(const Fnd::Str& orderid, Success, Login, Failure);
    static void buyerCancelPay(std::int32_t gid, Success, Login, Failure);
    static void checkTradeAccount(Success, Login, Failure);
};
