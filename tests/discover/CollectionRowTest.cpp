/*
 * Checks the row that shows a list of games as a sideways strip of tiles. One test finds the row
 * on the BT page, filled from the sample data, and taps a tile through to the game's detail page.
 * The others build a row straight from JSON with showRow(), so they can choose the fields freely,
 * and read the result back from the row and its tiles. Selection is also called directly, with
 * indexes that no tap could give.
 */
#include "channels/BTGameVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "channels/OuterGameCell.h"
#include "channels/OutsideGameCollectCell.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/render/Font.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

class CollectionRow : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // A row filled with `collection` on the screen of the first tab, laid out.
    std::shared_ptr<OutsideGameCollectCell> showRow(const Fnd::Json& collection)
    {
        auto screen = BaseVC::make();
        show(screen);
        auto row = OutsideGameCollectCell::initWithReuseIdentifier("OutsideGameCollectCell");
        row->setFrame({ 0, 100, UI::Screen::main().width(), OutsideGameCollectCell::rowHeight });
        row->setGameModel(GameModel::modelWithDict(collection));
        screen->view()->addSubview(row);
        settle();
        return row;
    }
    static std::shared_ptr<OuterGameCell> tile(const OutsideGameCollectCell& row, std::int64_t item)
    {
        // Null when the strip has no such tile or the cell is of another class, so a result is
        // asserted before its labels are read.
        return std::dynamic_pointer_cast<OuterGameCell>(row.gameCollect->cellForItemAtIndexPath(UI::IndexPath::forItem(item, 0)));
    }
};

// The BT page's sideways collection: its tiles, 100 x 152, 10 apart; a tile opens its game.
TEST_F(CollectionRow, TheChannelPagesRowShowsItsGamesAsTilesThatOpenTheirGame)
{
    auto page = BTGameVC::make();
    show(page);
    // -1 stands for not found. The loop does not stop at a match, so with several such games the
    // last one is used.
    std::int64_t index = -1;
    for (std::size_t i = 0; i < page->gameAry.size(); ++i)
        if (page->gameAry[i]->tp_type == 3)
            index = static_cast<std::int64_t>(i);
    ASSERT_GE(index, 0) << "the sample's BT page lists a sideways collection";
    auto path = UI::IndexPath::forRow(index, 0);
    // The list may be longer than the screen, so the row is scrolled into view before its cell is
    // read from the table.
    page->gameTable->scrollToRowAtIndexPath(path, UI::TableViewScrollPosition::Middle, false);
    settle();
    auto row = std::dynamic_pointer_cast<OutsideGameCollectCell>(page->gameTable->cellForRowAtIndexPath(path));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->frame().height(), OutsideGameCollectCell::rowHeight);
    EXPECT_EQ(row->titleLab->text().utf8(), "本周新游");
    EXPECT_EQ(row->gameCollect->numberOfItemsInSection(0), 3);
    std::vector<std::string> names;
    for (std::int64_t item = 0; item < 3; ++item) {
        auto shown = tile(*row, item);
        ASSERT_TRUE(shown) << item;
        // Tiles start 10 points in and repeat every 110, a width of 100 plus a gap of 10: items 0,
        // 1 and 2 begin at 10, 120 and 230.
        EXPECT_EQ(shown->frame(), (Gfx::Rect { 10 + 110.0 * static_cast<double>(item), 0, 100, 152 }));
        names.push_back(shown->nameLab->text().utf8());
    }
    EXPECT_EQ(names.size(), 3u);

    ASSERT_TRUE(driver->tap(tile(*row, 1)));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "107");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(CollectionRow, EachTileShowsTheBadgeAndPillOfItsGameType)
{
    // These games pair with the `expected` table by position, so the two must change together. The
    // discount badge is hidden for type 1 (game 10) and when hide_discount_label is 1 (games 6 and
    // 9); game 7, which has no type, still shows 4折.
    auto games = Fnd::Json::parse(R"([
        {"gameid":"1","game_type":1,"gamename":"标签","game_label":"满V"},
        {"gameid":"2","game_type":1,"gamename":"无标签"},
        {"gameid":"3","game_type":1,"gamename":"空标签","game_label":""},
        {"gameid":"4","game_type":2,"gamename":"折扣","discount":"3.5","flash_discount":"1","is_flash":0,"game_label":"x"},
        {"gameid":"5","game_type":2,"gamename":"限时","discount":"3.5","flash_discount":"1","is_flash":1},
        {"gameid":"6","game_type":3,"gamename":"不显示","discount":"5","hide_discount_label":1},
        {"gameid":"7","gamename":"无类型","discount":"4","game_label":"满V"},
        {"gameid":"8","game_type":3,"gamename":"H5折扣","discount":"6"},
        {"gameid":"9","game_type":2,"gamename":"限时隐藏","is_flash":1,"flash_discount":"1","hide_discount_label":1},
        {"gameid":"10","game_type":1,"gamename":"BT限时","is_flash":1,"flash_discount":"1","discount":"2"},
        {"gameid":"11","game_type":2,"gamename":"越界","discount":"3.5","flash_discount":"1","is_flash":2,"hide_discount_label":2}])");
    auto row = showRow(Fnd::Json::object({ { "title", "周榜" }, { "title_color", "#FF0000" }, { "game_items", games } }));
    EXPECT_EQ(row->titleLab->text().utf8(), "周榜");
    EXPECT_EQ(row->titleLab->textColor(), Gfx::Color::rgb(0xFF0000));

    // The texts are read only when their picture is visible, so null is allowed where it is
    // hidden. The vip picture depends on the type as well as the label: games 4 and 7 carry a
    // game_label but are not of type 1, and show none.
    struct Expect {
        bool vip;
        const char* vipText;
        bool badge;
        const char* badgeText;
        const char* badgeImage;
        const char* pill;
    };
    // is_flash picks the flash price only when it is exactly 1: game 5 shows 1折 on a picture of
    // its own, while game 4 with 0 and game 11 with 2 show the ordinary 3.5折. The pill follows the
    // type: 开始玩 for type 3, 下载 for the others here, including the game without a type.
    const Expect expected[] = {
        { true, "满V", false, nullptr, nullptr, "下载" },
        { false, nullptr, false, nullptr, nullptr, "下载" },
        { true, "", false, nullptr, nullptr, "下载" },
        { false, nullptr, true, "3.5折", "qoa_mob_bg", "下载" },
        { false, nullptr, true, "1折", "qoa_mob_bg1", "下载" },
        { false, nullptr, false, nullptr, nullptr, "开始玩" },
        { false, nullptr, true, "4折", "qoa_mob_bg", "下载" },
        { false, nullptr, true, "6折", "qoa_mob_bg", "开始玩" },
        { false, nullptr, false, nullptr, nullptr, "下载" },
        { false, nullptr, false, nullptr, nullptr, "下载" },
        { false, nullptr, true, "3.5折", "qoa_mob_bg", "下载" },
    };
    for (std::int64_t item = 0; item < static_cast<std::int64_t>(std::size(expected)); ++item) {
        SCOPED_TRACE(item);
        // Brings the tile into view first: item 10 starts at 10 + 1100 = 1110, far beyond the
        // width of a phone screen.
        row->gameCollect->scrollRectToVisible({ 10 + 110.0 * static_cast<double>(item), 0, 100, 149 }, false);
        settle();
        auto shown = tile(*row, item);
        ASSERT_TRUE(shown);
        const Expect& e = expected[item];
        EXPECT_EQ(shown->vipImg->isHidden(), !e.vip);
        if (e.vip) {
            EXPECT_EQ(shown->vipLab->text().utf8(), e.vipText);
            EXPECT_EQ(shown->vipLab->frame(), shown->vipImg->bounds()) << "the text sits centred in its badge";
        }
        EXPECT_EQ(shown->discountImg->isHidden(), !e.badge);
        if (e.badge) {
            EXPECT_EQ(shown->discountLab->attributedText()->string(), e.badgeText);
            EXPECT_EQ(shown->discountImg->image(), UI::Image::named(e.badgeImage));
            // Only "折" is small.
            auto runs = shown->discountLab->attributedText()->runs();
            // back() on an empty list of runs would be undefined behaviour, so the test stops here
            // instead.
            ASSERT_FALSE(runs.empty());
            EXPECT_EQ(runs.back().attributes.font, Gfx::Font::system(10));
            EXPECT_EQ(runs.back().range.length, 1u);
        }
        EXPECT_EQ(shown->welfareLab->text().utf8(), e.pill);
    }

    // A colour that does not read as one leaves the default; no list leaves an empty strip.
    row->setGameModel(GameModel::modelWithDict(Fnd::Json::object({ { "title", "t" }, { "title_color", "" }, { "game_items", "x" } })));
    settle();
    EXPECT_EQ(row->titleLab->textColor(), Gfx::Color::black());
    EXPECT_EQ(row->gameCollect->numberOfItemsInSection(0), 0);
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(CollectionRow, ATapPastTheGamesCallsNothing)
{
    auto row = showRow(Fnd::Json::object({ { "game_items", Fnd::Json::parse(R"([{"gameid":"101","game_type":1}])") } }));
    std::vector<std::string> tapped;
    row->setCellClick([&](const std::shared_ptr<GameModel>& game) { tapped.push_back(game->gameid.utf8()); });
    // One game is listed, so 0 is the one valid index: 1 is just past the end, 5 is well past it,
    // and -1 lies before the start.
    for (std::int64_t item : { 0, 1, 5, -1 })
        row->didSelectItemAtIndexPath(*row->gameCollect, UI::IndexPath::forItem(item, 0));
    EXPECT_EQ(tapped, std::vector<std::string> { "101" });
    TestSupport::expectRealFlow(peer.server);
}

}
