/*
 * Fills the two kinds of server row, OpenFormCell and H5FormCell, with made-up games and checks
 * the text, colours, badges and widths that result. serverGame builds a model from a fixed base
 * and the few fields a case changes, and a setter writes it into the cell together with the name
 * of the list's day. One cell is filled many times over, as a table reuses its cells, so a fill
 * has to set or hide whatever the one before it showed. The button colour comes from the shared
 * TempData, which the colour test changes between fills.
 */
#include "catalogue/H5FormCell.h"
#include "catalogue/OpenFormCell.h"
#include "kernel/models/GameModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "tests/channels/ChannelPagesFixture.h"

#include <optional>
#include <string>

namespace {

using Fnd::Json;

// 2024-11-15 06:13 +08:00 and 2024-03-01 20:30 +08:00.
constexpr const char* nov15 = "1731622380";
constexpr const char* march1Evening = "1709296200";

// Keys given in `fields` replace those of the base and the others stay, so {"game_type":3} gives
// an H5 game that keeps the genre, the size and the discount of 3. The text has to be a JSON
// object, because its entries are merged key by key. The base also carries a flash discount of
// 0.5, which the cells show only when is_flash is set.
std::shared_ptr<GameModel> serverGame(const std::string& fields)
{
    Json::ObjectType merged = Json::parse(R"({"gameid":"208","gamename":"赤壁烽火","genre_str":"策略","client_size":"212.44",
        "discount":"3","flash_discount":"0.5","servername":"赤壁1服","game_type":2})")
                                  .entries();
    const Json extra = Json::parse(fields);
    for (const auto& [key, value] : extra.entries())
        merged[key] = value;
    return GameModel::modelWithDict(Json(std::move(merged)));
}

// A label's attributed text, else its plain text.
std::string shownText(const UI::Label& label)
{
    return label.attributedText() ? label.attributedText()->string() : label.text().utf8();
}

class ServerRows : public ChannelPagesTests::ChannelPagesFixture { };

// The day word follows the list's name, not the date: the same nov15 reads 明日 in the tomorrow list
// and 11-15 in the lishi list. Both setters must write the same line.
TEST_F(ServerRows, TheTimeLineReadsTheDayWordByTheListsDay)
{
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<OpenFormCell>("ServerCell");
    struct Case {
        const char* timeType;
        const char* begintime;
        std::string line;
    };
    const Case cases[] = {
        { "today", march1Evening, "今日   20:30   赤壁1服" },
        { "tomorrow", nov15, "明日   06:13   赤壁1服" },
        { "lishi", nov15, "11-15   06:13   赤壁1服" },
        { "lishi", "", "01-01   08:00   赤壁1服" }, // second 0 in the device's zone
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.timeType);
        cell->setCellData(serverGame(std::string(R"({"begintime":")") + test.begintime + "\"}"), Fnd::Str(test.timeType));
        EXPECT_EQ(cell->platLab->text().utf8(), test.line);
        cell->setDiscountGameCellData(serverGame(std::string(R"({"begintime":")") + test.begintime + "\"}"), Fnd::Str(test.timeType));
        EXPECT_EQ(cell->platLab->text().utf8(), test.line);
    }
}

// What a row shows depends on the setter as well as on the game. The fills run in an order where
// each has something to undo from an earlier one, such as a badge, a gradient or a tag, so the
// sequence matters and the cell must not be made anew in between.
TEST_F(ServerRows, EachSetterShowsItsLabelBadgeTagAndSizeAndLeavesNothingOfTheGameBefore)
{
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<OpenFormCell>("ServerCell");
    // The width of the name when no badge stands beside it, scaled to the screen as the cell does.
    const double fit185 = UI::Screen::fitted(185);

    // A flash discount with the opening-day tag, then BT, then an ordinary discount: each fill
    // sets the badge, the gradient and the tag again.
    cell->setDiscountGameCellData(serverGame(R"({"is_flash":1,"is_index":"1","game_online_time":")" + std::string(nov15) + "\"}"),
        Fnd::Str("today"));
    EXPECT_FALSE(cell->disImg->isHidden());
    EXPECT_FALSE(cell->disLayer->isHidden());
    EXPECT_EQ(shownText(*cell->disLab), "0.5折");
    EXPECT_FALSE(cell->firstLab->isHidden());
    // The tag takes the day of the month from game_online_time: nov15 gives 15.
    EXPECT_EQ(cell->firstLab->text().utf8(), "15日开服");
    EXPECT_EQ(cell->detailLab->text().utf8(), "下载");
    // The size 212.44 is shown with one decimal and an M, after the genre.
    EXPECT_EQ(cell->typeLab->text().utf8(), "策略   212.4M");
    // The badge begins exactly where the name ends, so a change to the name's width moves the
    // badge too.
    EXPECT_DOUBLE_EQ(cell->disImg->frame().x(), cell->nameLab->frame().maxX());

    // The game still has is_flash set, yet this setter shows no badge, and the name gets its full
    // width back.
    cell->setCellData(serverGame(R"({"is_flash":1,"is_index":"1"})"), Fnd::Str("today"));
    EXPECT_TRUE(cell->disImg->isHidden());
    EXPECT_TRUE(cell->firstLab->isHidden());
    EXPECT_EQ(cell->detailLab->text().utf8(), "福利");
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().width(), fit185);

    cell->setDiscountGameCellData(serverGame(R"({"is_index":"0"})"), Fnd::Str("today"));
    EXPECT_FALSE(cell->disImg->isHidden());
    EXPECT_TRUE(cell->disLayer->isHidden()) << "an ordinary discount on the plain red badge";
    EXPECT_EQ(shownText(*cell->disLab), "3折");
    EXPECT_TRUE(cell->firstLab->isHidden());

    // The base still holds a discount of 3, but hide_discount_label wins over it, and the name
    // takes up the badge's room.
    cell->setDiscountGameCellData(serverGame(R"({"hide_discount_label":1})"), Fnd::Str("today"));
    EXPECT_TRUE(cell->disImg->isHidden());
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().width(), fit185);

    // H5 in the discount setter: "开始", never a size.
    cell->setDiscountGameCellData(serverGame(R"({"game_type":3})"), Fnd::Str("today"));
    EXPECT_EQ(cell->detailLab->text().utf8(), "开始");
    EXPECT_EQ(cell->typeLab->text().utf8(), "策略");

    // A size that is zero, empty or not a number leaves the genre alone, with no gap and no M
    // after it.
    for (const char* size : { "0", "", "(null)", "abc" }) {
        cell->setCellData(serverGame(std::string(R"({"client_size":")") + size + "\"}"), Fnd::Str("today"));
        EXPECT_EQ(cell->typeLab->text().utf8(), "策略") << size;
    }
}

// The same colour is used in two ways: OpenFormCell paints the label's background with it, while
// H5FormCell uses it for the text and the border. Without a colour set, both fall back to
// 0x288DFF.
TEST_F(ServerRows, TheLabelTakesTheButtonColourAndBlueWithoutOne)
{
    auto row = BaseTableViewCell::makeWithReuseIdentifier<OpenFormCell>("ServerCell");
    auto h5 = BaseTableViewCell::makeWithReuseIdentifier<H5FormCell>("H5FormCell");
    row->setCellData(serverGame("{}"), Fnd::Str("today"));
    h5->setCellData(serverGame("{}"), Fnd::Str("today"));
    EXPECT_EQ(row->detailLab->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(h5->detailLab->textColor(), Gfx::Color::rgb(0x288DFF));

    // The cells are filled again after this, since it is the setters that put the colour on the
    // label.
    TempData::sharedview().setBtn_color(Fnd::Str("#FF6600"));
    row->setDiscountGameCellData(serverGame("{}"), Fnd::Str("today"));
    h5->setCellData(serverGame("{}"), Fnd::Str("today"));
    EXPECT_EQ(row->detailLab->backgroundColor(), Gfx::Color::rgb(0xFF6600));
    EXPECT_EQ(h5->detailLab->textColor(), Gfx::Color::rgb(0xFF6600));
    EXPECT_EQ(h5->detailLab->layer().borderColor(), Gfx::Color::rgb(0xFF6600));
    // sharedview() hands out one shared object, so the colour set above would otherwise outlast
    // this test's cells.
    TempData::sharedview().setBtn_color(Fnd::Str());
}

// Day and time are red and the server name is not, so the line is attributed text and its colour
// has to be checked by position.
TEST_F(ServerRows, TheH5RowReadsDayHyphenTimeInRedBeforeTheServer)
{
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<H5FormCell>("H5FormCell");
    struct Case {
        const char* timeType;
        std::string when;
    };
    for (const Case& test : { Case { "today", "今日-06:13" }, Case { "tomorrow", "明日-06:13" }, Case { "lishi", "11月15日-06:13" } }) {
        SCOPED_TRACE(test.timeType);
        cell->setCellData(serverGame(std::string(R"({"game_type":3,"begintime":")") + nov15 + "\"}"), Fnd::Str(test.timeType));
        ASSERT_TRUE(cell->platLab->attributedText());
        const auto& line = *cell->platLab->attributedText();
        const std::optional<Gfx::Color> red = Gfx::Color::rgb(0xFF0000);
        EXPECT_EQ(line.string(), test.when + "  赤壁1服");
        // Positions in the line count characters, not bytes: 今日-06:13 has 8 characters but 12
        // bytes in UTF-8. Red therefore covers 0 to 7, and position 8 is the first of the two
        // spaces before the server name.
        const auto whenLength = Fnd::Text16::length(test.when);
        EXPECT_TRUE(line.attributesAt(0).color == red);
        EXPECT_TRUE(line.attributesAt(whenLength - 1).color == red);
        EXPECT_FALSE(line.attributesAt(whenLength).color == red) << "the server name keeps the grey";
    }
    // The base carries a size, but an H5 row names its kind after the genre instead.
    EXPECT_EQ(shownText(*cell->typeLab), "策略 | H5游戏");
    EXPECT_EQ(cell->detailLab->text().utf8(), "开始");

    // A flash discount on the gradient, then a plain one on red; hidden, the name keeps its width.
    cell->setCellData(serverGame(R"({"game_type":3,"is_flash":1,"flash_discount":"3.5"})"), Fnd::Str("today"));
    EXPECT_EQ(shownText(*cell->disLab), "3.5折");
    EXPECT_FALSE(cell->disLayer->isHidden());
    cell->setCellData(serverGame(R"({"game_type":3,"discount":"5"})"), Fnd::Str("today"));
    EXPECT_EQ(shownText(*cell->disLab), "5折");
    EXPECT_TRUE(cell->disLayer->isHidden());
    // Measured while the 5折 badge is showing. Unlike OpenFormCell, this cell does not widen the
    // name when the badge is hidden by the next fill.
    const double nameWidth = cell->nameLab->frame().width();
    cell->setCellData(serverGame(R"({"game_type":3,"hide_discount_label":1})"), Fnd::Str("today"));
    EXPECT_TRUE(cell->disImg->isHidden());
    EXPECT_DOUBLE_EQ(cell->nameLab->frame().width(), nameWidth);
}

}
