/*
 * Turns the server's payment settings into the values the recharge pages use. apply() is the entry
 * point: it writes some values into this object and others, such as rates and bank cards, into the
 * shared AppDelegate. Several fields keep their former value when the reply lacks them, while
 * others are reset or replaced by defaults, so the result can depend on earlier replies. Rule
 * texts also pass through setRuleLines(), which pulls the rebate numbers out of their wording.
 */
#include "recharge/RechargePayConfig.h"

#include "kernel/startup/AppDelegate.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Str.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Missing and null values are turned away before the text check, so apply() can fall back or keep
// the old value.
bool usable(const Fnd::Json& value) { return !value.isNullOrMissing() && Fnd::isValidText(Fnd::Str(RechargePayConfig::textOf(value))); }

// Keeps empty pieces: "a#b#" gives "a", "b" and "", and an empty text gives one empty piece. The
// result therefore has at least one element.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The values are filled in by position, so their order here must follow that of PayMethod.
RechargePayConfig::PayMethod methodOf(const Fnd::Json& entry)
{
    return { RechargePayConfig::textOf(entry["currency_code"]), RechargePayConfig::textOf(entry["paytype"]), RechargePayConfig::textOf(entry["paytype_code_id"]) };
}

// The shared rate field of a rate_arr key.
std::string* rateField(AppDelegate& app, std::string_view key)
{
    // Pairs each key with a pointer to a member, so one search replaces a chain of comparisons. A
    // key that is not in the table yields null, which the caller must check.
    struct Entry {
        const char* key;
        std::string AppDelegate::*field;
    };
    static const Entry entries[] = { { "PHP_CNY", &AppDelegate::rate_PHP_CNY }, { "LAK_CNY", &AppDelegate::rate_LAK_CNY },
        { "BUK_CNY", &AppDelegate::rate_BUK_CNY }, { "BRL_CNY", &AppDelegate::rate_BRL_CNY }, { "TWD_CNY", &AppDelegate::rate_TWD_CNY },
        { "USD_CNY", &AppDelegate::rate_USD_CNY }, { "MYR_CNY", &AppDelegate::rate_MYR_CNY }, { "SGD_CNY", &AppDelegate::rate_SGD_CNY },
        { "THB_CNY", &AppDelegate::rate_THB_CNY }, { "VND_CNY", &AppDelegate::rate_VND_CNY }, { "IDR_CNY", &AppDelegate::rate_IDR_CNY },
        { "HKD_CNY", &AppDelegate::rate_HKD_CNY }, { "CNY_HKD", &AppDelegate::rate_CNY_HKD }, { "CNY_IDR", &AppDelegate::rate_CNY_IDR },
        { "CNY_MYR", &AppDelegate::rate_CNY_MYR }, { "CNY_SGD", &AppDelegate::rate_CNY_SGD }, { "CNY_THB", &AppDelegate::rate_CNY_THB },
        { "CNY_TWD", &AppDelegate::rate_CNY_TWD }, { "CNY_USD", &AppDelegate::rate_CNY_USD }, { "CNY_VND", &AppDelegate::rate_CNY_VND } };
    for (const auto& entry : entries)
        if (key == entry.key)
            return &(app.*entry.field);
    return nullptr;
}

}

std::string RechargePayConfig::textOf(const Fnd::Json& value) { return ToolClass::dataChangeString(value); }

const std::vector<std::string>& RechargePayConfig::canPayTypes()
{
    static const std::vector<std::string> codes { "1", "2", "3", "4", "5", "6", "301", "7", "8", "51", "26" };
    return codes;
}

// Compares whole texts, not numbers, so "07" would not match "7".
bool RechargePayConfig::canPay(const std::string& code)
{
    const auto& codes = canPayTypes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

const std::vector<std::string>& RechargePayConfig::defaultRuleLines()
{
    // These lines go through the same parser as the server's text, so their wording matters: the
    // "%" marks a rebate line, and "非" with "会员" marks the non-member one. They give the tiers
    // 100/499/5, 500/999/7 and 1000/10, and 100/4.8 for non-members.
    static const std::vector<std::string> lines { "活动期间(PLUS会员)使用此支付储值", "单笔100 ~ 499代币，立返(5%代币)；",
        "单笔500 ~ 999代币，立返(7%代币)；", "单笔1000及以上代币，立返(10%代币)；", "(非PLUS会员)单笔100及以上代币立返(4.8%代币)。",
        "以上活动，不限次数。" };
    return lines;
}

// Collects runs of digits and dots. The last element is an open slot that any other character
// closes once it has content. "单笔100 ~ 499代币，立返(5%代币)；" gives "100", "499" and "5". Working byte
// by byte is sound for UTF-8, because the bytes of Chinese characters never equal ASCII digits or
// a dot.
std::vector<std::string> RechargePayConfig::numbersOf(std::string_view line)
{
    std::vector<std::string> numbers(1);
    for (char c : line) {
        if ((c >= '0' && c <= '9') || c == '.')
            numbers.back() += c;
        else if (!numbers.back().empty())
            numbers.emplace_back();
    }
    // A line that ends in other characters, or has no number at all, leaves the open slot empty.
    if (numbers.back().empty())
        numbers.pop_back();
    return numbers;
}

// amountKeys and amounts share their index. An unknown key gets a static empty list, so the
// returned reference is valid in that case too.
const std::vector<std::string>& RechargePayConfig::amountsOf(std::string_view key) const
{
    static const std::vector<std::string> none;
    for (std::size_t i = 0; i < amountKeys.size(); ++i)
        if (key == amountKeys[i])
            return amounts[i];
    return none;
}

Fnd::Json RechargePayConfig::textsJson(const std::vector<std::string>& texts)
{
    Fnd::Json list = Fnd::Json::array();
    for (const auto& text : texts)
        list.pushBack(Fnd::Json(text));
    return list;
}

// Gives an array of arrays whose numbers stay text; the default rules become
// [["100","499","5"],["500","999","7"],["1000","10"]]. The non-member rebate is not included.
Fnd::Json RechargePayConfig::rebateJson() const
{
    Fnd::Json tiers = Fnd::Json::array();
    for (const auto& tier : m_rebateArray)
        tiers.pushBack(textsJson(tier));
    return tiers;
}

void RechargePayConfig::setRuleLines(std::vector<std::string> lines)
{
    m_payment_days_info_Array = std::move(lines);
    // Both results are cleared first, since the tiers are appended and a second call would
    // otherwise add to the old ones.
    m_rebateArray.clear();
    m_noVipRebateArray.clear();
    for (const auto& line : m_payment_days_info_Array) {
        if (!contains(line, "%"))
            continue;
        auto numbers = numbersOf(line);
        // Both words are needed, as member lines may contain "会员" alone. The non-member rebate is
        // a single list, so the last such line wins.
        if (contains(line, "非") && contains(line, "会员"))
            m_noVipRebateArray = std::move(numbers);
        else
            m_rebateArray.push_back(std::move(numbers));
    }
}

void RechargePayConfig::apply(const Fnd::Json& data, AppDelegate& app)
{
    app.rechargeAdList = data["ad_list"].isArray() ? data["ad_list"] : Fnd::Json::array();

    const Fnd::Json& mount = data["payment_days_ptb_mount"];
    // Keep the conversion within this one statement: the text is a temporary, and its c_str() is
    // valid only until the statement ends. Text that does not start with a number gives 0.
    m_payment_days_ptb_mount = static_cast<float>(std::strtod(usable(mount) ? RechargePayConfig::textOf(mount).c_str() : "0", nullptr));

    const Fnd::Json& ruleText = data["recommend_text"];
    setRuleLines(usable(ruleText) ? split(RechargePayConfig::textOf(ruleText), '#') : defaultRuleLines());

    app.bankCardList = data["bank_list"].isArray() ? data["bank_list"] : Fnd::Json::array();
    if (data["slider_ex"].isArray())
        m_slider_ex_array = data["slider_ex"];
    if (usable(data["wx_pay_type"]))
        app.wx_pay_type = RechargePayConfig::textOf(data["wx_pay_type"]);
    if (usable(data["ali_pay_type"]))
        app.ali_pay_type = RechargePayConfig::textOf(data["ali_pay_type"]);

    // A missing or empty list keeps the amounts from before; a filled one replaces them entirely.
    for (std::size_t i = 0; i < amountKeys.size(); ++i) {
        const Fnd::Json& list = data[amountKeys[i]];
        if (!list.isArray() || list.empty())
            continue;
        amounts[i].clear();
        for (const auto& amount : list.items())
            amounts[i].push_back(RechargePayConfig::textOf(amount));
    }

    m_paypal_show = data["paypal_show"].intValue();
    default_amount_index = RechargePayConfig::textOf(data["default_amount_index"]);

    // Only the first entry decides isPaySuccess, and its paytype must be in canPayTypes(). With no
    // entries the flag turns false but the two records stay as they were, so check the flag before
    // using them.
    const Fnd::Json& recent = data["pay_recommend_arr"];
    if (!recent.isArray() || recent.empty()) {
        isPaySuccess = false;
    } else {
        paySuccess_1 = methodOf(recent[0]);
        isPaySuccess = canPay(paySuccess_1.paytype);
        if (recent.size() > 1)
            paySuccess_2 = methodOf(recent[1]);
    }

    // The fixed order and recommendation win over the reply's.
    m_recommend_ex_array = Fnd::Json::array({ Fnd::Json::object({ { "num_id", "2" }, { "paytype_1", "51" }, { "paytype_2", "7" } }) });
    // Holds the codes of canPayTypes() except "1", in display order of its own.
    pay_sort = { "2", "3", "4", "5", "6", "7", "8", "51", "26", "301" };

    coupon_intro = RechargePayConfig::textOf(data["coupon_intro"]);

    const Fnd::Json& rates = data["rate_arr"];
    if (rates.isObject()) {
        for (const char* key : rateKeys) {
            // The reply cleaner turns a null into "": both leave the rate as it was.
            const Fnd::Json& rate = rates[key];
            if (rate.isNullOrMissing() || (rate.isText() && rate.text().empty()))
                continue;
            // A key without a field in AppDelegate is skipped.
            if (auto* field = rateField(app, key))
                *field = RechargePayConfig::textOf(rate);
        }
    }
}
