#pragma once

#include "platform/foundation/Json.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class AppDelegate;

// The recharge page's pay configuration: what a "pay_gold_page" reply's data fills, with the
// page's start values. The shared pay settings (ads, bank cards, pay modes, rates) go to the
// application delegate. Card numbers, names and identity numbers of the bank cards stay in
// memory only.
class RechargePayConfig {
public:
    // The amount lists, in the order the reply names them.
    static constexpr std::array<const char*, 14> amountKeys { "cny", "credit", "hkd", "idr", "myr", "sgd", "thb", "twd", "usd",
        "vnd", "brl", "buk", "lak", "php" };
    // The shared rates the reply may replace, as "rate_arr" names them.
    static constexpr std::array<const char*, 20> rateKeys { "PHP_CNY", "LAK_CNY", "BUK_CNY", "BRL_CNY", "TWD_CNY", "USD_CNY",
        "MYR_CNY", "SGD_CNY", "THB_CNY", "VND_CNY", "IDR_CNY", "HKD_CNY", "CNY_HKD", "CNY_IDR", "CNY_MYR", "CNY_SGD", "CNY_THB",
        "CNY_TWD", "CNY_USD", "CNY_VND" };

    // A channel a user paid with: currency, code and sub-code.
    struct PayMethod {
        std::string currency_code;
        std::string paytype;
        std::string paytype_code_id;
    };

    // Preset amounts (texts) per list of amountKeys; each starts empty.
    std::array<std::vector<std::string>, 14> amounts;
    float m_payment_days_ptb_mount = 0;
    std::vector<std::string> m_payment_days_info_Array;
    // Member tiers: lower bound, upper bound when there is one, percentage.
    std::vector<std::vector<std::string>> m_rebateArray;
    // Non-member rule: lower bound, percentage.
    std::vector<std::string> m_noVipRebateArray;
    Fnd::Json m_recommend_ex_array = Fnd::Json::array();
    Fnd::Json m_slider_ex_array = Fnd::Json::array();
    int m_paypal_show = 0;
    std::string default_amount_index = "1";
    std::string coupon_intro;
    PayMethod paySuccess_1 { "0", "6", "0" };
    PayMethod paySuccess_2 { "0", "1", "0" };
    bool isPaySuccess = false;
    std::vector<std::string> pay_sort;

    // A reply value as text (ToolClass::dataChangeString).
    static std::string textOf(const Fnd::Json& value);
    // The codes a recommendation or a last-used channel may carry.
    static const std::vector<std::string>& canPayTypes();
    static bool canPay(const std::string& code);
    // The rule lines used when the reply has no usable "recommend_text".
    static const std::vector<std::string>& defaultRuleLines();
    // The runs of digits and points of a line, in order.
    static std::vector<std::string> numbersOf(std::string_view line);

    // The amounts of one list by its key ("cny" ...); empty for an unknown key.
    const std::vector<std::string>& amountsOf(std::string_view key) const;
    // The same as a JSON array of texts, as the amount sheet takes it.
    Fnd::Json amountsJson(std::string_view key) const { return textsJson(amountsOf(key)); }
    // The member tiers as a JSON array of arrays of texts.
    Fnd::Json rebateJson() const;
    static Fnd::Json textsJson(const std::vector<std::string>& texts);
    // Applies the data of an accepted reply; then the fixed channel order and recommendation.
    void apply(const Fnd::Json& data, AppDelegate& app);
    // The rule lines and the tiers read from them.
    void setRuleLines(std::vector<std::string> lines);
};
