/*
 * Builds game page headers from small JSON records and compares what they show with expected
 * values. Each record passes through header(), which parses it, makes a GameModel and creates the
 * view in a fixed frame, so the tests read finished labels and frames straight away. The first
 * test runs a table of game types, flash offers, recycle discounts and hiding flags past the offer
 * badge; the second looks at chips, size line and name width on two games. Every record gets its
 * own view, so a case does not depend on the ones before it.
 */
#include "kernel/models/GameModel.h"
#include "gamedetail/GameHeadView.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The width of 375 is part of the expectations: the full name width asserted below is written as
// 375 - 30, so a different frame here means different figures there.
std::shared_ptr<GameHeadView> header(const std::string& json)
{
    auto model = GameModel::modelWithDict(Fnd::Json::parse(json));
    return GameHeadView::make(Gfx::Rect { 0, 0, 375, 94 }, model);
}

// The offer badge: the first pass decides visibility and figure (the recycle rule first for
// every game), the second the captions and the bottom strip.
TEST(GameHeadView, OfferBadgeFollowsBothPasses)
{
    TestSupport::TestEnvironment environment;
    // `figure` and `strip` count only when `shown` and `stripShown` are true, so the empty strings
    // beside a false flag are placeholders. `upper` and `lower` are compared in every row, even
    // when the badge is hidden.
    struct Case {
        const char* name;
        const char* record;
        bool shown;
        const char* figure;
        const char* upper;
        const char* lower;
        bool stripShown;
        const char* strip;
    };
    // Discounts are tenths of the price still paid, and the badge shows the share taken off: "3"
    // gives (10 - 3) * 10 = 70%, "3.5" gives 65%, and "10" takes nothing off, so no badge. In a
    // flash offer the badge uses flash_discount, while the strip's figure comes from the plain
    // discount: "5" with "8" gives 50% on the badge and 20% on the strip. A recycle discount is
    // printed as it stands, 20 becoming "20%".
    const Case cases[] = {
        { "discount game, plain discount", R"({"game_type":2,"discount":"3"})", true, "70%", "优惠", "", false, "" },
        { "discount game, first-recharge kind 2", R"({"game_type":2,"is_flash":1,"flash_type":2,"flash_discount":"5","discount":"8"})",
            true, "50%", "首充优惠", "", true, "续充优惠20%" },
        { "kind 3", R"({"game_type":2,"is_flash":1,"flash_type":3,"flash_discount":"4","discount":"8"})", true, "60%", "每日首充优惠", "",
            true, "续充优惠20%" },
        { "kind 4", R"({"game_type":3,"is_flash":1,"flash_type":4,"flash_discount":"4","discount":"8"})", true, "60%", "会员首充优惠", "",
            true, "续充优惠20%" },
        { "kind 5", R"({"game_type":2,"is_flash":1,"flash_type":5,"flash_discount":"4","discount":"8"})", true, "60%", "会员每日首充", "优惠",
            true, "续充优惠20%" },
        { "kind 1", R"({"game_type":2,"is_flash":1,"flash_type":1,"flash_discount":"4","discount":"8"})", true, "60%", "优惠", "", false, "" },
        { "an unknown kind keeps the first captions", R"({"game_type":2,"is_flash":1,"flash_type":9,"flash_discount":"4","discount":"8"})",
            true, "60%", "首充", "优惠", true, "续充优惠20%" },
        { "BT flash offer", R"({"game_type":1,"is_flash":1,"flash_discount":"3.5","discount":"10"})", true, "65%", "自动折扣", "", true,
            "充值优惠" },
        { "recycle beats hide_discount_label", R"({"game_type":1,"hide_discount_label":1,"recycle_discount":20})", true, "20%\n回收",
            "自动折扣", "", true, "充值优惠" },
        { "recycle, discount game", R"({"game_type":2,"recycle_discount":15,"discount":"5"})", true, "15%\n回收", "优惠", "", false, "" },
        { "hidden label", R"({"game_type":2,"hide_discount_label":1,"discount":"3"})", false, "", "优惠", "", false, "" },
        { "BT without offer", R"({"game_type":1,"discount":"10"})", false, "", "自动折扣", "", true, "充值优惠" },
        { "discount game without any offer", R"({"game_type":2,"discount":"10"})", false, "", "优惠", "", false, "" },
        { "no type takes the rules of games that are not BT", R"({"discount":"3"})", true, "70%", "优惠", "", false, "" },
        { "is_flash 2 is no flash offer", R"({"game_type":2,"is_flash":2,"flash_type":2,"flash_discount":"5","discount":"8"})", true,
            "20%", "优惠", "", false, "" },
        { "kind 0 keeps the first captions", R"({"game_type":2,"is_flash":1,"flash_type":0,"flash_discount":"4","discount":"8"})",
            true, "60%", "首充", "优惠", true, "续充优惠20%" },
        { "kind 6 keeps the first captions", R"({"game_type":3,"is_flash":1,"flash_type":6,"flash_discount":"4","discount":"8"})",
            true, "60%", "首充", "优惠", true, "续充优惠20%" },
        { "BT: hide_discount_label beats the flash offer", R"({"game_type":1,"hide_discount_label":1,"is_flash":1,"flash_discount":"3"})",
            false, "", "自动折扣", "", true, "充值优惠" },
        { "BT: a plain discount shows no badge", R"({"game_type":1,"discount":"5"})", false, "", "自动折扣", "", true, "充值优惠" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto head = header(test.record);
        EXPECT_EQ(!head->badgeView()->isHidden(), test.shown);
        if (test.shown) {
            EXPECT_EQ(head->figureLab()->text(), test.figure);
        }
        // A hidden badge still has its captions set: the "hidden label" row expects "优惠" although
        // nothing of the badge is visible.
        EXPECT_EQ(head->upperLab()->text(), test.upper);
        EXPECT_EQ(head->lowerLab()->text(), test.lower);
        EXPECT_EQ(!head->stripLab()->isHidden(), test.stripShown);
        if (test.stripShown) {
            EXPECT_EQ(head->stripLab()->text(), test.strip);
        }
    }
}

// Chips only for BT games, at most three; the size joins the genre only when above 0; the
// name keeps the full width unless the badge needs room.
TEST(GameHeadView, ChipsSizeLineAndNameWidth)
{
    TestSupport::TestEnvironment environment;
    auto bt = header(R"({"game_type":1,"gamename":"星河","client_size":"125.6","genre_str":"科幻","game_labels":[
        {"label_name":"满V","bgcolor":"#FF5543"},{"label_name":"科幻","bgcolor":"#288DFF"},
        {"label_name":"GM","bgcolor":"#AF52DE"},{"label_name":"第四","bgcolor":"#34C759"}]})");
    // Four labels go in and the fourth is dropped. The assertion has to stop the test on a
    // mismatch because chips()[2] is read next.
    ASSERT_EQ(bt->chips().size(), 3u);
    EXPECT_EQ(bt->chips()[2]->text(), "GM");
    // The row ends 4 past the right edge of its last chip, so its width follows the chip texts;
    // with no chips it is 0, as the second game shows.
    EXPECT_DOUBLE_EQ(bt->chipRow()->frame().width(), bt->chips()[2]->frame().maxX() + 4);
    EXPECT_EQ(bt->sizeLab()->text(), "125.6M | 科幻");
    // This record holds no offer, so the badge is hidden and the name gets 375 - 30 = 345. The
    // second game's discount of "3" brings the badge up and cuts the name to 180.
    EXPECT_DOUBLE_EQ(bt->nameLab()->frame().width(), 375 - 30);

    auto discount = header(R"({"game_type":2,"client_size":"0","genre_str":"仙侠","discount":"3",
        "game_labels":[{"label_name":"3折","bgcolor":"#FF9500"}]})");
    EXPECT_TRUE(discount->chips().empty());
    EXPECT_DOUBLE_EQ(discount->chipRow()->frame().width(), 0);
    // A size of "0" drops the separator along with the number, leaving the genre alone.
    EXPECT_EQ(discount->sizeLab()->text(), "仙侠");
    EXPECT_DOUBLE_EQ(discount->nameLab()->frame().width(), 180);
}

}
