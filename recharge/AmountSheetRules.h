#pragma once

#include "kernel/texts/TextArray.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <string>

// The amount sheet's arithmetic and text rules, free of views. Never instantiated.
class AmountSheetRules {
public:
    AmountSheetRules() = delete;

    // The colour of a chosen amount, currency or channel.
    static constexpr std::uint32_t chosenColour = 0x288DFF;
    // A text table's entry; "" past its end.
    static std::string tableText(const TextArrayRef& table, std::size_t index);

    // "1".."8" (text or number) as that index; missing, null, "", "(null)", "0" or out of
    // range: 1.
    static std::int32_t defaultAmountIndex(const Fnd::Json& index);
    // Five or more characters lose their last three and get "K" (10000 → "10K").
    static std::string shortened(const std::string& amount);
    // The coins an amount buys at a rate (yuan per unit): the amount in single precision
    // times the rate, "%.2f". Texts that are not numbers count as 0.
    static std::string coins(const std::string& amount, const std::string& rate);

    // The payment-day bonus: the threshold in coins and the percent text.
    struct Bonus {
        float threshold { 0 };
        std::string percent { "0" };
    };
    // Members: tiers [lower, upper, percent] searched in order for the first upper bound at
    // or above the coins, [lower, percent] tiers setting the percent and going on; threshold
    // the first tier's lower bound. Others: [threshold, percent].
    static Bonus memberBonus(const Fnd::Json& tiers, float coins);
    static Bonus otherBonus(const Fnd::Json& rebate);
    // The coins with the bonus: amount × rate × (percent / 100 + 1), "%.2f".
    static std::string bonusCoins(const std::string& amount, const std::string& rate, const std::string& percent);
    // The leading number of a text in single (double) precision, 0 when there is none.
    static float floatValue(const std::string& text);
    static double doubleValue(const std::string& text);
};
