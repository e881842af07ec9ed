/*
 * Feeds JSON reply texts to a recharge configuration and checks what it keeps: rule lines and the
 * rebate tiers drawn from them, amount lists per currency, last used channels, and settings passed
 * on to the application delegate. Replies go in through apply, while numbersOf and setRuleLines
 * are also called directly to try single rule lines. GoogleTest builds the fixture anew for each
 * test, so the config starts fresh, but within a test several replies may go to the same config,
 * and what survives from one to the next is part of what is checked.
 */
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Json.h"
#include "recharge/RechargePayConfig.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Json = Fnd::Json;
using Texts = std::vector<std::string>;

Json parse(const char* text) { return Json::parse(text); }

class RechargePayConfigTest : public testing::Test {
protected:
    TestSupport::TestEnvironment environment;
    // A reference to the shared delegate, not a copy, so values set on it before apply can be
    // compared with what apply leaves there.
    AppDelegate& app { AppDelegate::shared() };
    RechargePayConfig config;
};

TEST_F(RechargePayConfigTest, RuleNumbersAreRunsOfDigitsAndPoints)
{
    // A character that is neither digit nor point ends a run: "100 ~ 499" gives two numbers, while
    // "4.8%" stays one because the point belongs to it. The results are texts, so "12.5" is
    // compared without rounding.
    const std::pair<const char*, Texts> cases[] = {
        { "单笔100 ~ 499代币，立返(5%代币)；", { "100", "499", "5" } },
        { "(非PLUS会员)单笔100及以上代币立返(4.8%代币)。", { "100", "4.8" } },
        { "单笔2000及以上代币，立返(12.5%代币)", { "2000", "12.5" } },
        { "5%", { "5" } },
        { "没有数字", {} },
        { "", {} },
    };
    for (const auto& [line, numbers] : cases)
        EXPECT_EQ(RechargePayConfig::numbersOf(line), numbers) << line;
}

// Without a usable "recommend_text" the six fixed lines give the member tiers and the
// non-member rule; a line naming 2000 and 12.5% becomes one tier.
TEST_F(RechargePayConfigTest, RuleLinesAndTiers)
{
    // The key is absent, empty, the text "(null)" or a JSON null. The raw string with "(null)"
    // needs its own delimiter, since the )" inside it would end a plain R"( literal. The same
    // config takes all four replies, so tiers must be replaced, not appended: a second pass that
    // appended would hold six.
    for (const char* data : { "{}", R"({"recommend_text":""})", R"j({"recommend_text":"(null)"})j", R"({"recommend_text":null})" }) {
        config.apply(parse(data), app);
        EXPECT_EQ(config.m_payment_days_info_Array, RechargePayConfig::defaultRuleLines()) << data;
        // A tier with an upper bound has three texts, lowest amount, highest amount and
        // percentage; an open one such as 1000 has two. The percentage is last in both, so the
        // length tells them apart.
        EXPECT_EQ(config.m_rebateArray, (std::vector<Texts> { { "100", "499", "5" }, { "500", "999", "7" }, { "1000", "10" } })) << data;
        EXPECT_EQ(config.m_noVipRebateArray, (Texts { "100", "4.8" })) << data;
    }
    // The text is split at "#" into three lines. The heading has no percentage, so it counts as a
    // rule line but adds no tier; the 2000 line becomes a tier and the 50 line the non-members'
    // rule.
    config.apply(parse(R"j({"recommend_text":"活动说明#单笔2000及以上代币，立返(12.5%代币)#(非会员)单笔50以上立返(2%代币)"})j"), app);
    EXPECT_EQ(config.m_payment_days_info_Array.size(), 3u);
    EXPECT_EQ(config.m_rebateArray, (std::vector<Texts> { { "2000", "12.5" } }));
    EXPECT_EQ(config.m_noVipRebateArray, (Texts { "50", "2" }));
    EXPECT_EQ(config.rebateJson(), parse(R"([["2000","12.5"]])"));

    // Only a line that names both 非 and 会员 is the non-members' rule: one naming members only, or
    // 非 without 会员, is a members' tier.
    struct Case {
        const char* line;
        std::vector<Texts> tiers;
        Texts nonMembers;
    };
    const Case cases[] = {
        { "(PLUS会员)单笔300立返(6%代币)", { { "300", "6" } }, {} },
        { "会员单笔300立返(6%代币)", { { "300", "6" } }, {} },
        { "非活动日单笔300立返(1%代币)", { { "300", "1" } }, {} },
        { "(非PLUS会员)单笔300立返(3%代币)", {}, { "300", "3" } },
        { "非会员单笔300立返3%", {}, { "300", "3" } },
        // A line without "%" is text only, whatever it names.
        { "(非PLUS会员)单笔300立返3代币", {}, {} },
    };
    for (const auto& c : cases) {
        // Each call replaces the results of the previous line: the fourth case expects no tiers
        // although the third left one, and the last expects both lists empty.
        config.setRuleLines({ c.line });
        EXPECT_EQ(config.m_rebateArray, c.tiers) << c.line;
        EXPECT_EQ(config.m_noVipRebateArray, c.nonMembers) << c.line;
    }
}

// Amount lists are replaced only by a non-empty list (entries as texts); the reply's channel
// order and recommendation never win over the fixed ones.
TEST_F(RechargePayConfigTest, AmountsOrderAndRecommendation)
{
    config.apply(parse(R"({"cny":[10,"30",50.5],"twd":[150],"pay_sort":["5"],"recommend_ex":[{"num_id":"1","paytype_1":"2"}]})"), app);
    EXPECT_EQ(config.amountsOf("cny"), (Texts { "10", "30", "50.5" }));
    EXPECT_EQ(config.amountsJson("twd"), parse(R"(["150"])"));
    // This second reply goes to the same config, so the empty "cny" list has to leave the three
    // amounts of the first reply in place.
    config.apply(parse(R"({"cny":[],"twd":"150"})"), app);
    EXPECT_EQ(config.amountsOf("cny"), (Texts { "10", "30", "50.5" }));
    EXPECT_EQ(config.amountsOf("twd"), (Texts { "150" }));
    // A currency that neither reply named gives an empty list.
    EXPECT_EQ(config.amountsOf("usd"), Texts {});
    EXPECT_EQ(config.pay_sort, (Texts { "2", "3", "4", "5", "6", "7", "8", "51", "26", "301" }));
    EXPECT_EQ(config.m_recommend_ex_array, parse(R"([{"num_id":"2","paytype_1":"51","paytype_2":"7"}])"));
}

TEST_F(RechargePayConfigTest, LastUsedChannels)
{
    struct Case {
        const char* data;
        bool isPaySuccess;
        const char* first;
        const char* second;
    };
    // Entries fill the two methods in order, and a missing one falls back to a fixed value: 6/0/0
    // for the first, 1/0/0 for the second. So one entry with paytype 7 gives 7/302/0 and 1/0/0.
    // Paytype 99 is stored as it came, yet the success flag ends up false, as it does with no
    // entries.
    const Case cases[] = {
        { R"({"pay_recommend_arr":[{"paytype":"7","paytype_code_id":"302","currency_code":"0"}]})", true, "7/302/0", "1/0/0" },
        { R"({"pay_recommend_arr":[{"paytype":"99","paytype_code_id":"0","currency_code":"0"}]})", false, "99/0/0", "1/0/0" },
        { R"({"pay_recommend_arr":[{"paytype":"2","paytype_code_id":"0","currency_code":"CNY"},{"paytype":"5","paytype_code_id":"1","currency_code":"USD"}]})",
            true, "2/0/CNY", "5/1/USD" },
        { R"({"pay_recommend_arr":[]})", false, "6/0/0", "1/0/0" },
        { "{}", false, "6/0/0", "1/0/0" },
    };
    for (const auto& test : cases) {
        RechargePayConfig fresh;
        // The flag is raised beforehand, so a false afterwards must come from apply.
        fresh.isPaySuccess = true;
        fresh.apply(parse(test.data), app);
        auto text = [](const RechargePayConfig::PayMethod& m) { return m.paytype + "/" + m.paytype_code_id + "/" + m.currency_code; };
        EXPECT_EQ(fresh.isPaySuccess, test.isPaySuccess) << test.data;
        EXPECT_EQ(text(fresh.paySuccess_1), test.first) << test.data;
        EXPECT_EQ(text(fresh.paySuccess_2), test.second) << test.data;
    }
}

// Shared settings: ads and cards are emptied by a reply without them, pay modes and rates
// change only where the reply has a value.
TEST_F(RechargePayConfigTest, SharedSettings)
{
    // Earlier values, there to tell a kept setting from an overwritten one. The reply below
    // changes "h5" to "app", while its empty wx_pay_type, null TWD_CNY and empty CNY_VND leave
    // "app", "0.2" and "3000" as they are.
    app.wx_pay_type = "app";
    app.ali_pay_type = "h5";
    app.rate_TWD_CNY = "0.2";
    app.rate_CNY_VND = "3000";
    config.apply(parse(R"({"ad_list":[{"appid":"1"}],"bank_list":[{"id":"1"}],"ali_pay_type":"app","wx_pay_type":"",
        "rate_arr":{"USD_CNY":7.1,"TWD_CNY":null,"CNY_VND":""},"paypal_show":"1","default_amount_index":3,"coupon_intro":"说明",
        "payment_days_ptb_mount":"12.5"})"),
        app);
    EXPECT_EQ(app.rechargeAdList.size(), 1u);
    EXPECT_EQ(app.bankCardList.size(), 1u);
    EXPECT_EQ(app.ali_pay_type, "app");
    EXPECT_EQ(app.wx_pay_type, "app");
    EXPECT_EQ(app.rate_USD_CNY, "7.1");
    EXPECT_EQ(app.rate_TWD_CNY, "0.2");
    EXPECT_EQ(app.rate_CNY_VND, "3000");
    EXPECT_EQ(config.m_paypal_show, 1);
    // The number 3 in the reply is kept as text, whereas paypal_show goes the other way, from the
    // text "1" to a number.
    EXPECT_EQ(config.default_amount_index, "3");
    EXPECT_EQ(config.coupon_intro, "说明");
    EXPECT_FLOAT_EQ(config.m_payment_days_ptb_mount, 12.5f);

    config.apply(parse("{}"), app);
    EXPECT_TRUE(app.rechargeAdList.isArray() && app.rechargeAdList.empty());
    EXPECT_TRUE(app.bankCardList.isArray() && app.bankCardList.empty());
    // The index and the amount do not keep their earlier values: a reply without them turns "3"
    // into the text "(null)" and 12.5 into 0.
    EXPECT_EQ(config.default_amount_index, "(null)");
    EXPECT_FLOAT_EQ(config.m_payment_days_ptb_mount, 0.f);
}

}
