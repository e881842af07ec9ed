#pragma once

#include "platform/foundation/Json.h"

#include <cstdint>
#include <string>

class RechargeChoseAmountView;

// The multi-currency recharge page numbers its channels its own way (1 PayPal, 2 point card,
// 3 credit card, 4 e-wallet/member points, 5 MyCard other, 6 GASH other, 7 WeChat, 9 Razer
// Gold); the amount sheet takes real pay channel codes. This is the one translation, and the
// page's amount lists as the sheets take them.
class RechargeVCNewChannel {
public:
    RechargeVCNewChannel() = delete;

    // The pay channel code of a page type and the chosen sub-code: the GASH sub-codes (42, 43,
    // 44, 58, 59) are GASH whatever the type; 0 for a type without a channel.
    static std::int32_t payChannel(std::int32_t pageType, const std::string& subCode);

    // The twelve amount lists of the page's configuration.
    struct Lists {
        Fnd::Json twdData { Fnd::Json::array({}) };
        Fnd::Json usdData { Fnd::Json::array({}) };
        Fnd::Json cnyData { Fnd::Json::array({}) };
        Fnd::Json credit_arr { Fnd::Json::array({}) };
        Fnd::Json hkd_arr { Fnd::Json::array({}) };
        Fnd::Json idr_arr { Fnd::Json::array({}) };
        Fnd::Json myr_arr { Fnd::Json::array({}) };
        Fnd::Json sgd_arr { Fnd::Json::array({}) };
        Fnd::Json thb_arr { Fnd::Json::array({}) };
        Fnd::Json twd_arr { Fnd::Json::array({}) };
        Fnd::Json usd_arr { Fnd::Json::array({}) };
        Fnd::Json vnd_arr { Fnd::Json::array({}) };
    };
    // Hands the lists to an amount sheet: the first three always, the nine currency lists when
    // `withCurrencies`.
    static void handTo(const Lists& lists, RechargeChoseAmountView& sheet, bool withCurrencies = true);
    // Opens an amount sheet over the whole screen on `host` for a page type: lists, flags,
    // sub-code and Razer Gold variant, then the real channel.
    static std::shared_ptr<RechargeChoseAmountView> openAmountSheet(const Lists& lists, std::int32_t pageType, const std::string& subCode,
        std::int32_t molpayType, std::int32_t p99pay_show, bool isQuickPay, bool isUsdRecharge, bool withCurrencies);
};
