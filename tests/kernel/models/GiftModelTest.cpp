/*
 * Checks how a gift record is read from JSON, where numbers may arrive as text, and what its stock
 * and card type say about it. Both tests fill the record through modelWithDict and then ask its
 * helper methods.
 */
#include "kernel/models/GiftModel.h"

#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(GiftModel, MapsIdToGidAndReadsStock)
{
    auto gift = GiftModel::modelWithDict(Fnd::Json::parse(R"({"id":"77","cardid":"9","cardkucun":"3","card_type":"2",
        "need_pay_end":"0","cardname":"新手礼包"})"));
    EXPECT_EQ(gift->gid, "77");
    EXPECT_EQ(gift->cardid, "9");
    EXPECT_EQ(gift->stock(), 3);
    EXPECT_TRUE(gift->isRecharge());
    EXPECT_FALSE(gift->isClaimedFromList());
    EXPECT_EQ(gift->cardname, "新手礼包");
}

TEST(GiftModel, OutOfStockAndCardTypes)
{
    struct Case {
        const char* json;
        std::int32_t stock;
        bool fromList;
    };
    // Stock that is empty, absent or not a number counts as 0. Card types 1 and 4 are claimed from
    // the list; 0 and 3 are not, nor is type 2 in the test above.
    const Case cases[] = {
        { R"({"cardkucun":"0","card_type":1})", 0, true },
        { R"({"cardkucun":"","card_type":4})", 0, true },
        { R"({"card_type":0})", 0, false },
        { R"({"cardkucun":"abc","card_type":3})", 0, false },
        { R"({"cardkucun":12,"card_type":1})", 12, true },
    };
    for (const auto& test : cases) {
        auto gift = GiftModel::modelWithDict(Fnd::Json::parse(test.json));
        EXPECT_EQ(gift->stock(), test.stock) << test.json;
        EXPECT_EQ(gift->isClaimedFromList(), test.fromList) << test.json;
        // A copy is a fresh record.
        auto copy = gift->copy();
        EXPECT_NE(copy.get(), gift.get());
        // card_type was given as a number in these rows, and the copy has to carry it over
        // unchanged.
        EXPECT_EQ(copy->card_type, gift->card_type);
    }
}

}
