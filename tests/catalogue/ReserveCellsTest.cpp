/*
 * Checks the two reserve table rows and how a voucher name is read from a reserve reply. Small
 * builders make a game dictionary, its picture list and its tags; a test hands them to a cell and
 * then reads frames, texts and hidden flags straight from the cell's public members. Some tests
 * set one cell several times, so their steps depend on order: what a row keeps or drops from the
 * game before is part of what they check.
 */
#include "catalogue/ReserveGameCell.h"
#include "catalogue/ReserveMyGameCell.h"
#include "screenparts/detail/ReserveTips.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fnd::Json;

// The addresses cycle through 1, 2 and 3, so seven pictures read 1, 2, 3, 1, 2, 3, 1 and a longer
// list repeats addresses.
Json pictures(int count)
{
    Json list = Json::array({});
    for (int i = 0; i < count; ++i)
        list.pushBack(Json("https://web.sandbox.test/img/shot/" + std::to_string(i % 3 + 1) + ".png"));
    return list;
}

Json tagList(int count, const char* name)
{
    Json list = Json::array({});
    for (int i = 0; i < count; ++i)
        list.pushBack(Json::object({ { "label_name", std::string(name) + std::to_string(i) }, { "bgcolor", "#FF5543" } }));
    return list;
}

// picArr goes in as it is, so a test can pass null, a string or a dictionary where a list belongs.
Json game(const std::string& gameid, const Json& picArr, const std::string& status = "0")
{
    return Json::object({ { "gameid", gameid }, { "gamename", "铁甲纪元" }, { "genre_str", "策略" }, { "reserve_count", "1286" },
        { "status", status }, { "pic_arr", picArr } });
}

std::shared_ptr<ReserveGameCell> makeCell() { return BaseTableViewCell::makeWithReuseIdentifier<ReserveGameCell>("ReserveGameCell"); }

// Goes by the hidden flag, since the size of imgAry would also count a thumbnail that exists but
// is not shown.
std::size_t shownThumbnails(const ReserveGameCell& cell)
{
    std::size_t shown = 0;
    for (const auto& thumbnail : cell.imgAry)
        shown += thumbnail->isHidden() ? 0 : 1;
    return shown;
}

TEST(ReserveGameCell, RowHeightFollowsTheScreenWidth)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        double width, height, rowHeight, thumbnailWidth;
    };
    // At width 414 the row is 283 + 169 * 39 / 375 = 300.576 high and a thumbnail 100 * 414 / 375
    // = 110.4 wide. Only the 169 part of the row scales with the width; the other 114 stays fixed.
    for (const Case& c : { Case { 375, 812, 283, 100 }, Case { 414, 896, 283 + 169.0 * 39 / 375, 110.4 }, Case { 320, 568, 283 - 169.0 * 55 / 375, 320.0 * 100 / 375 } }) {
        // The screen is set before the cell is made, so the cell is built and laid out for this
        // width.
        Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(c.width, c.height, 2);
        EXPECT_DOUBLE_EQ(ReserveGameCell::rowHeight(), (c.width / 375 - 1) * 169 + 283) << c.width;
        EXPECT_NEAR(ReserveGameCell::rowHeight(), c.rowHeight, 1e-9) << c.width;
        auto cell = makeCell();
        cell->setGameModel(game("104", pictures(1)));
        EXPECT_NEAR(cell->imgAry[0]->frame().width(), c.thumbnailWidth, 1e-9) << c.width;
        EXPECT_NEAR(cell->imgAry[0]->frame().height(), c.thumbnailWidth * 1.7, 1e-9) << c.width;
    }
}

// Seven pictures: five thumbnails, the browser counts seven and has nothing past the fifth.
// A strip is kept while the same game is set again; a value that is no list shows none.
TEST(ReserveGameCell, PicturesThumbnailsAndTheBrowser)
{
    TestSupport::TestEnvironment environment;
    auto cell = makeCell();
    cell->setGameModel(game("105", pictures(7)));
    EXPECT_EQ(shownThumbnails(*cell), 5u);
    // A thumbnail is 100 wide with a gap of 7. The fifth starts at 10 + 4 * 107 = 438 and ends at
    // 538, which makes the content 578 wide with its margin of 40.
    const double step = 100 + 7;
    EXPECT_DOUBLE_EQ(cell->imgAry[4]->frame().x(), 10 + 4 * step);
    EXPECT_DOUBLE_EQ(cell->imgView->contentSize().width, cell->imgAry[4]->frame().maxX() + 40);

    // Index 6 is the seventh picture, which has no thumbnail; the index still reaches the browser
    // unchanged, with the count of the whole list.
    cell->tapHandle(6);
    auto& browser = Svc::PhotoBrowserStandIn::shared();
    auto shown = browser.lastCall("show").arguments;
    EXPECT_EQ(shown["currentIndex"].intValue(), 6);
    EXPECT_EQ(shown["imageCount"].intValue(), 7);
    EXPECT_TRUE(cell->placeholderImage(4));
    EXPECT_FALSE(cell->placeholderImage(5));
    EXPECT_FALSE(cell->placeholderImage(6));

    // The offset gives the strip a state that a rebuild would lose. The second game has the same
    // gameid but two pictures and status "1": the pictures are ignored, while the button follows
    // the new status.
    cell->imgView->setContentOffset({ 120, 0 });
    cell->setGameModel(game("105", pictures(2), "1"));
    EXPECT_EQ(shownThumbnails(*cell), 5u) << "the same game keeps its strip";
    EXPECT_EQ(cell->imgView->contentOffset().x, 120);
    EXPECT_EQ(cell->parts.btnLab->text(), "已预约");

    // Each value gets a new cell because they share gameid "104", and a reused cell would keep its
    // strip. Without thumbnails only the margin of 40 is left as content width.
    for (const Json& bad : { Json(), Json("a.png"), Json::object({ { "0", "a.png" } }), Json::array({}) }) {
        auto other = makeCell();
        other->setGameModel(game("104", bad));
        EXPECT_EQ(shownThumbnails(*other), 0u) << bad.description();
        EXPECT_EQ(other->imgView->contentSize().width, 40) << bad.description();
    }
}

// Nine tags show the first eight, three on the first row and five on the second; the state
// words colour a tag with its own colour.
TEST(ReserveRows, TagsOnTwoRows)
{
    TestSupport::TestEnvironment environment;
    Json nine = game("108", Json());
    // The "top_labels_pre" tag goes ahead of the eight others, so the eight places hold it and 武侠0
    // to 武侠6, and 武侠7 drops out.
    nine.set("top_labels_pre", Json::array({ Json::object({ { "label_name", "敬请期待" }, { "bgcolor", "#AF52DE" } }) }));
    nine.set("top_labels", tagList(8, "武侠"));
    auto cell = makeCell();
    cell->setGameModel(nine);
    auto my = BaseTableViewCell::makeWithReuseIdentifier<ReserveMyGameCell>("ReserveMyGameCell");
    my->setGameData(nine);
    struct Case {
        const ReserveRowParts::Parts* parts;
        double firstGap, secondGap;
    };
    // Both rows lay their tags out through the same Parts type and differ only in the gaps below
    // the genre line.
    for (const Case& c : { Case { &cell->parts, 2, 20 }, Case { &my->parts, 4, 24 } }) {
        const auto& tags = c.parts->tagLabs;
        const double genreBottom = c.parts->genreLab->frame().maxY();
        for (std::size_t i = 0; i < tags.size(); ++i) {
            EXPECT_FALSE(tags[i]->isHidden()) << i;
            EXPECT_DOUBLE_EQ(tags[i]->frame().y(), genreBottom + (i < 3 ? c.firstGap : c.secondGap)) << i;
        }
        EXPECT_EQ(tags[0]->text(), "敬请期待");
        EXPECT_EQ(tags[7]->text(), "武侠6");
        EXPECT_EQ(tags[0]->textColor(), Gfx::Color::whiteColor());
        EXPECT_EQ(tags[1]->textColor(), Gfx::Color::rgb(0x288DFF));
        // The fourth tag opens the second row, so it starts again beside the head image, and the
        // fifth follows it at a distance of 8.
        EXPECT_DOUBLE_EQ(tags[3]->frame().x(), c.parts->headImg->frame().maxX() + 8);
        EXPECT_DOUBLE_EQ(tags[4]->frame().x(), tags[3]->frame().maxX() + 8);
    }

    // The cell still holds eight tags from the game before, so the places from index 2 on must be
    // hidden again. A string in "top_labels_pre" adds no tag.
    Json two = game("109", Json());
    two.set("top_labels", tagList(2, "休闲"));
    two.set("top_labels_pre", Json("not a list"));
    cell->setGameModel(two);
    for (std::size_t i = 0; i < ReserveRowParts::tagCount; ++i)
        EXPECT_EQ(cell->parts.tagLabs[i]->isHidden(), i >= 2) << i;
}

// "0", "1" and "10" set the button; another status leaves it as the reused row showed it.
TEST(ReserveRows, ButtonByStatus)
{
    TestSupport::TestEnvironment environment;
    auto cell = makeCell();
    auto my = BaseTableViewCell::makeWithReuseIdentifier<ReserveMyGameCell>("ReserveMyGameCell");
    struct Case {
        Json status;
        std::string reserveText, myText;
        bool gradientHidden;
    };
    // The order matters: "7" must still show what "1" set, and null what "10" set. The number 0
    // counts as the text "0", and only the reserve row adds the voucher line to its button.
    const Case cases[] = {
        { Json("1"), "已预约", "已预约", true },
        { Json("7"), "已预约", "已预约", true },
        { Json(0), "预约\n领券", "预约", false },
        { Json("10"), "已上线", "已上线", false },
        { Json(), "已上线", "已上线", false },
    };
    for (const Case& c : cases) {
        Json row = game("104", Json());
        row.set("status", c.status);
        cell->setGameModel(row);
        my->setGameData(row);
        EXPECT_EQ(cell->parts.btnLab->text(), c.reserveText) << c.status.description();
        EXPECT_EQ(my->parts.btnLab->text(), c.myText) << c.status.description();
        EXPECT_EQ(cell->parts.btnLayer->isHidden(), c.gradientHidden) << c.status.description();
    }
}

// The voucher of a reserve reply: only a dictionary with a usable "coupon_name" gives one.
TEST(ReserveTips, CouponOfTheReply)
{
    struct Case {
        const char* data;
        bool coupon;
    };
    // The key is read in exactly this spelling, "conpon_info". A missing name and an empty one
    // come to the same result, because the name is judged by isValidText.
    const Case cases[] = {
        { R"({"op":"reserve"})", false },
        { R"({"conpon_info":null})", false },
        { R"({"conpon_info":""})", false },
        { R"({"conpon_info":{}})", false },
        { R"({"conpon_info":{"amount":5}})", false },
        { R"({"conpon_info":{"coupon_name":""}})", false },
        { R"({"conpon_info":{"coupon_name":"满30减15代金券"}})", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fnd::isValidText(ReserveTips::couponName(Json::parse(c.data))), c.coupon) << c.data;
}

}
