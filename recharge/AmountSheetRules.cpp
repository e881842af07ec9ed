/*
 * Turns loosely typed settings and amount texts into numbers and display strings. The functions
 * keep no state, and unusable input yields a default instead of an error. A bonus takes two steps:
 * memberBonus or otherBonus gives a threshold and a percent text, and bonusCoins applies a percent
 * without looking at the threshold.
 */
#include "recharge/AmountSheetRules.h"

#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"

#include <cstdlib>

std::string AmountSheetRules::tableText(const TextArrayRef& table, std::size_t index)
{
    // A null table counts as an empty one.
    return table && index < table->size() ? (*table)[index] : std::string();
}

std::int32_t AmountSheetRules::defaultAmountIndex(const Fnd::Json& index)
{
    if (!index.isText() && !index.isNumber())
        return 1;
    // Text and numbers are brought to one string form, so both meet the same checks.
    std::string text = ToolClass::dataChangeString(index);
    if (text.empty() || text == "(null)" || text == "0")
        return 1;
    std::int32_t value = Fnd::Json(text).intValue();
    return value >= 1 && value <= 8 ? value : 1;
}

std::string AmountSheetRules::shortened(const std::string& amount)
{
    if (amount.size() < 5)
        return amount;
    // Cuts characters and does not round, so whole-number texts are expected: "12500" becomes
    // "12K".
    return Fnd::format("%@K", amount.substr(0, amount.size() - 3));
}

float AmountSheetRules::floatValue(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

double AmountSheetRules::doubleValue(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

std::string AmountSheetRules::coins(const std::string& amount, const std::string& rate)
{
    return Fnd::format("%.2f", floatValue(amount) * doubleValue(rate));
}

AmountSheetRules::Bonus AmountSheetRules::memberBonus(const Fnd::Json& tiers, float coins)
{
    Bonus bonus;
    if (!tiers.isArray())
        return bonus;
    if (!tiers.empty() && tiers[0].isArray() && !tiers[0].empty())
        bonus.threshold = floatValue(ToolClass::dataChangeString(tiers[0][0]));
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const Fnd::Json& tier = tiers[i];
        if (!tier.isArray())
            continue;
        if (tier.size() < 3) {
            if (tier.size() > 1)
                bonus.percent = ToolClass::dataChangeString(tier[1]);
            continue;
        }
        // With tiers [100, 499, 5] and [500, 999, 8], 600 coins pass the first and take "8". 50
        // coins take "5" although the threshold is 100, so comparing with it is left to the
        // caller. Above the last upper bound the percent stays "0", or that of a two-part tier met
        // on the way.
        if (floatValue(ToolClass::dataChangeString(tier[1])) >= coins) {
            bonus.percent = ToolClass::dataChangeString(tier[2]);
            break;
        }
    }
    return bonus;
}

AmountSheetRules::Bonus AmountSheetRules::otherBonus(const Fnd::Json& rebate)
{
    Bonus bonus;
    if (!rebate.isArray() || rebate.size() < 2)
        return bonus;
    // Read as a whole number, while memberBonus keeps a fraction in its threshold.
    bonus.threshold = static_cast<float>(Fnd::Json(ToolClass::dataChangeString(rebate[0])).intValue());
    bonus.percent = ToolClass::dataChangeString(rebate[1]);
    return bonus;
}

std::string AmountSheetRules::bonusCoins(const std::string& amount, const std::string& rate, const std::string& percent)
{
    // A percent of "5" gives 1.05, so 100 at rate 10 comes to "1050.00". A percent of "0" gives 1
    // and the same result as coins.
    float factor = floatValue(percent) / 100.0f + 1.0f;
    return Fnd::format("%.2f", floatValue(amount) * doubleValue(rate) * factor);
}
