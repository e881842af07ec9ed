/*
 * Drives the paged grid of game rows, from its size at creation to taps, refills and drawn pixels.
 * A test makes a record from a list of games and a line number, and show() builds the module,
 * sizes it by the height it worked out and settles the run loop. Row taps and the more link travel
 * through the module to the host object, which stores them for the checks. Rows arrive over
 * several turns of the run loop, so checks on cells need those turns, while sizes can be read at
 * once.
 */
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "screenparts/cards/CommendGameWelfareZoneFlowLayout.h"
#include "screenparts/cards/CommendWelfareZoneCollectionViewCell.h"
#include "screenparts/cards/ZKLimitTimeCollectionViewCell.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "tests/home/modules/ModulesFixture.h"

#include <string>
#include <vector>

namespace ModulesTests {

class GridHost : public CommendGameTypeView_4Delegate {
public:
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override { opened.push_back(game->gameid.utf8()); }
    void toMoreGame(const Fnd::Str& genre) override { genres.push_back(genre.utf8()); }
    std::vector<std::string> opened;
    std::vector<std::string> genres;
};

class GridModule : public ModulesFixture {
protected:
    // The frame can only be set once the module exists: viewH is worked out from the record at
    // creation, and the width is the one the module gave itself.
    std::shared_ptr<CommendGameTypeView_4> show(const std::shared_ptr<GameManage1234Model>& model, const char* cellType = "commend")
    {
        auto module = CommendGameTypeView_4::make(model, "commendTitleIcon_35", cellType);
        module->delegate = host;
        module->setFrame({ 0, 100, module->frame().width(), module->viewH });
        screen->view()->addSubview(module);
        settle();
        return module;
    }
    // Names follow the order of visibleCells(), so a test can compare which cell type each place
    // got.
    static std::vector<std::string> cellClasses(CommendGameTypeView_4& module)
    {
        std::vector<std::string> names;
        for (const auto& cell : module.grid()->visibleCells())
            names.push_back(cell->className());
        return names;
    }

    std::shared_ptr<GridHost> host = std::make_shared<GridHost>();
};

// The line number is held between 3 and 6, then lowered to the number of games. Nil or a text that
// is no number counts as 3. Pages are games divided by rows, rounded up, and items are pages times
// rows. Line number 9 with 20 games gives 6 rows, 4 pages and 24 items, while 5 with 2 games gives
// 2 rows on one page.
TEST_F(GridModule, RowsItemsPagesAndHeightFollowLineNumAndTheList)
{
    struct Case {
        const char* lineNum;
        int games;
        int rows;
        std::size_t items;
        int pages;
    };
    const Case cases[] = {
        { "2", 10, 3, 12, 4 },
        { "9", 20, 6, 24, 4 },
        { "5", 2, 2, 2, 1 },
        { "4", 8, 4, 8, 2 },
        { "6", 13, 6, 18, 3 },
        { "abc", 5, 3, 6, 2 },
        { nullptr, 7, 3, 9, 3 }, // module_line_num not loaded yet
        { "3", 0, 0, 0, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << (test.lineNum ? test.lineNum : "nil") << " with " << test.games << " games");
        auto module = show(record(games(test.games), test.lineNum));
        EXPECT_EQ(module->lineCout, test.rows);
        EXPECT_EQ(module->games().size(), test.items);
        EXPECT_EQ(module->pageDots()->numberOfPages(), test.pages);
        EXPECT_EQ(module->pageDots()->isHidden(), test.pages <= 1) << "dots only for more than one page";
        // Three rows make 3 * 80 + 75 = 315. Without games the height is 0 and not the bare 75, so
        // an empty module takes up no room.
        float height = test.rows > 0 ? static_cast<float>(test.rows * 80 + 75) : 0.0f;
        EXPECT_EQ(module->viewH, height);
        EXPECT_EQ(module->frame().height(), height);
        if (test.rows > 0) {
            // The card leaves 10 free at the module's top, hence the height less 10. With three
            // rows the grid runs from 38 to 278 and the dots start at 284. Four pages make the
            // content 4 * 345 + 24 = 1404 wide.
            EXPECT_EQ(module->card()->frame(), (Gfx::Rect { 0, 10, 375, height - 10.0 }));
            EXPECT_EQ(module->grid()->frame(), (Gfx::Rect { 0, 38, 375, test.rows * 80.0 }));
            EXPECT_EQ(module->pageDots()->frame().minY(), 38 + test.rows * 80.0 + 6);
            EXPECT_EQ(module->grid()->contentSize().width, test.pages * 345 + 24);
        }
        module->removeFromSuperview();
    }
    EXPECT_EQ(CommendGameTypeView_4::make(nullptr, "commendTitleIcon_35", "commend")->viewH, 0) << "no record";
}

TEST_F(GridModule, TheLastPageIsFilledWithTheFirstGamesAgain)
{
    // Seven games in three rows need three pages, which is nine places. The last two places take
    // games 1 and 2 again.
    auto module = show(record(games(7), "3"));
    EXPECT_EQ(ids(module->games()), (std::vector<std::string> { "101", "102", "103", "104", "105", "106", "107", "101", "102" }));
    EXPECT_NE(module->games()[7], module->games()[0]) << "made again, not shared";
    EXPECT_FALSE(module->pageDots()->isHidden());
    auto cells = module->grid()->visibleCells();
    // More than three is allowed, since cells of the next page can be in sight too. Index 2 is the
    // third row, at y 2 * 80 = 160.
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[2]->frame(), (Gfx::Rect { 0, 160, 345, 80 })) << "one column of rows per page";
    auto row = std::dynamic_pointer_cast<CommendWelfareZoneCollectionViewCell>(cells[1]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLab->text().utf8(), "游戏2");

    // A row tap goes through the module to its host.
    ASSERT_TRUE(driver->tap(row->m_rowBtn));
    EXPECT_EQ(host->opened, std::vector<std::string> { "102" });
}

TEST_F(GridModule, RowsAreAddedOneATurnAfterTheModulesLayout)
{
    // Built by hand, because settle() in show() would run through the very turns that are counted
    // here.
    auto module = CommendGameTypeView_4::make(record(games(7), "3"), "commendTitleIcon_35", "commend");
    screen->view()->addSubview(module);
    module->layoutIfNeeded();
    EXPECT_EQ(module->grid()->visibleCells().size(), 1u) << "the host's step lays out the module with one row";
    // A single turn must bring exactly one more row.
    Fnd::RunLoop::main().runOnce();
    EXPECT_EQ(module->grid()->visibleCells().size(), 2u);
    settle();
    EXPECT_EQ(cellClasses(*module), std::vector<std::string>(6, "CommendWelfareZoneCollectionViewCell"))
        << "the three rows and the next page's edge in sight";
}

TEST_F(GridModule, LimitTimeModulesShowFlashGamesInTheLimitTimeCell)
{
    // Flash games stand at both ends with a normal one between them. is_flash decides the cell
    // only when the cell type is "limitTimeZk"; under "commend" the same list gives welfare rows
    // alone. Three games in three rows fill one page, so no further cells come into view.
    Fnd::Json list = Fnd::Json::array({ game(1, Fnd::Json::object({ { "is_flash", 1 } })), game(2),
        game(3, Fnd::Json::object({ { "is_flash", 1 } })) });
    auto limit = show(record(list, "3"), "limitTimeZk");
    EXPECT_EQ(cellClasses(*limit), (std::vector<std::string> { "ZKLimitTimeCollectionViewCell",
                                       "CommendWelfareZoneCollectionViewCell", "ZKLimitTimeCollectionViewCell" }));
    limit->removeFromSuperview();
    auto plain = show(record(list, "3"), "commend");
    EXPECT_EQ(cellClasses(*plain), std::vector<std::string>(3, "CommendWelfareZoneCollectionViewCell"));
}

TEST_F(GridModule, RefillShrinksTheModuleAndReturnsToTheFirstPage)
{
    // Ten games with line number 2 make 3 rows and 4 pages, so there is a second page to go to.
    // The drag covers only 150 points, yet the grid comes to rest one whole page on, at 345.
    auto module = show(record(games(10), "2"));
    driver->drag({ 300, 250 }, { 150, 250 }, 0.1, 5);
    driver->advance(4);
    ASSERT_EQ(module->grid()->contentOffset().x, 345);
    EXPECT_EQ(module->pageDots()->currentPage(), 1);

    auto fewer = record(games(2), "5");
    fewer->title = "新游推荐";
    module->updateDate(fewer);
    // Checked before settle(), since updateDate must have the new height, frames and page in place
    // when it returns. Two games lower the five lines to 2 rows, which makes 2 * 80 + 75 = 235.
    EXPECT_EQ(module->viewH, 160 + 75) << "readable right after the call";
    EXPECT_EQ(module->card()->frame().height(), 160 + 75 - 10);
    EXPECT_EQ(module->grid()->frame(), (Gfx::Rect { 0, 38, 375, 160 }));
    EXPECT_EQ(module->pageDots()->frame().minY(), 38 + 160 + 6);
    EXPECT_EQ(module->grid()->contentOffset().x, 0);
    EXPECT_EQ(module->layout()->currentIndex, 0);
    EXPECT_EQ(module->pageDots()->currentPage(), 0);
    EXPECT_EQ(module->pageDots()->numberOfPages(), 1);
    EXPECT_EQ(module->titleLabel()->text().utf8(), "新游推荐");
    // Only the rows need further turns of the run loop.
    settle();
    EXPECT_EQ(module->grid()->visibleCells().size(), 2u);
}

TEST_F(GridModule, MoreLinkOnlyForAGenreIdOfAtLeastOne)
{
    struct Case {
        Fnd::Json genre;
        const char* sent; // nullptr: hidden
    };
    const Case cases[] = {
        { Fnd::Json("12"), "12" },
        { Fnd::Json(12), "12" },
        { Fnd::Json("0"), nullptr },
        { Fnd::Json("abc"), nullptr },
        { Fnd::Json("12abc"), nullptr },
        { Fnd::Json(12.5), nullptr },
        { Fnd::Json("-3"), nullptr },
        { Fnd::Json(""), nullptr }, // a null cleaned from the reply
        { Fnd::Json(), nullptr },
        { Fnd::Json::missing(), nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.genre.description());
        host->genres.clear();
        auto module = show(record(games(3), "3", Fnd::Json::object({ { "genre_id", test.genre } })));
        EXPECT_EQ(module->moreButton()->isHidden(), test.sent == nullptr);
        // Called directly, past the hidden button: the method itself must send nothing for an id
        // that was turned down.
        module->to_moreGame();
        if (test.sent)
            EXPECT_EQ(host->genres, std::vector<std::string> { test.sent });
        else
            EXPECT_TRUE(host->genres.empty());
        module->removeFromSuperview();
    }
    // The loop never touches the button, so one real tap checks that it is wired to the same
    // method.
    auto linked = show(record(games(3), "3", Fnd::Json::object({ { "genre_id", "12" } })));
    host->genres.clear();
    ASSERT_TRUE(driver->tap(linked->moreButton()));
    EXPECT_EQ(host->genres, std::vector<std::string> { "12" });
    EXPECT_EQ(linked->moreButton()->currentTitle().utf8(), "更多 >");
}

TEST_F(GridModule, DrawsAWhiteCardWithTheTitleBar)
{
    auto module = show(record(games(4), "2"));
    // At scale 1 a point is a pixel, so the offsets given to at() are points from the card's top
    // left corner. The card's rectangle is converted to window coordinates first, because the
    // bitmap shows the whole window.
    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "grid-module.png"));
    auto card = module->card()->convertRectTo(module->card()->bounds(), nullptr);
    auto at = [&](double x, double y) { return bitmap.rgba(static_cast<int>(card.x() + x), static_cast<int>(card.y() + y)); };
    EXPECT_EQ(at(360, 5), (Gfx::Bitmap::Rgba { 255, 255, 255, 255 })) << "the white card";
    // Alpha 0 also means that nothing behind the card paints at this place.
    EXPECT_EQ(at(1, 1).a, 0) << "clear outside its rounded corner";
    EXPECT_EQ(at(16, 29), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 255 })) << "the accent bar under the title";
    auto dots = module->pageDots();
    EXPECT_FALSE(dots->isHidden());
    // Four games in three rows run over to a second page.
    EXPECT_EQ(dots->numberOfPages(), 2);
}

}
