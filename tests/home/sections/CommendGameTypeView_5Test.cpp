/*
 * Tests the home module that shows a genre's games six at a time, in columns of two, with a button
 * that changes to the next six. A record goes into initWithGameData(), which fills the game arrays
 * and works out the module's height, and show() then places the module with that height on a page.
 * Later input reaches it through the change button, refreshClick() or updateDate(), and results
 * are read from the shown array, the cells and the delegate's log. The module and the log are
 * fixture members, so loops have to remove the old module and, where events matter, clear the log.
 */
#include "kernel/models/BaseModel.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "home/modules/CommendGameDiscountFlowLayout.h"
#include "home/sections/CommendCollectionViewGameTypeCell.h"
#include "home/sections/CommendGameTypeView_5.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "tests/support/ScreensFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace HomeSectionsTests {

using Fnd::Json;

namespace {

// The fields of a module record that the genre module reads.
struct GenreModuleRecord : BaseModel {
    Fnd::Str title;
    Json list;
    Json param;
};

// Games are numbered from 1 and named after their number, so ids and cell names can be read off
// directly. Only the first has a coupon, which gives the badge test one cell with it and others
// without.
std::shared_ptr<GenreModuleRecord> genreRecord(int games, Json param = Json::object({ { "genre_id", "5" } }), const char* title = "大家都在玩")
{
    auto record = std::make_shared<GenreModuleRecord>();
    record->title = title;
    record->list = Json::array();
    for (int i = 1; i <= games; ++i)
        record->list.push_back(Json::object({ { "gameid", i }, { "gamename", "G" + std::to_string(i) }, { "gameicon", "" },
            { "has_coupon", i == 1 ? 1 : 0 } }));
    record->param = std::move(param);
    return record;
}

// A record that holds its own games and hands out fresh ones.
struct OwnGamesRecord : BaseModel {
    Fnd::Str title { "自选" };
    // Marked as missing, so the games can come only through listCount() and listGameAt().
    Json list { Json::missing() };
    Json param;
    std::vector<std::shared_ptr<GameModel>> games;
    size_t listCount() const { return games.size(); }
    // Each call makes a new copy, and an index past the end gives null. The caller therefore never
    // gets the record's own object.
    std::shared_ptr<GameModel> listGameAt(size_t index) const
    {
        return index < games.size() ? std::make_shared<GameModel>(*games[index]) : nullptr;
    }
};

// All calls go into one list of texts, so a single comparison covers which call came, with what
// and how often.
struct GenreDelegate : CommendGameTypeView_5Delegate {
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override { events.push_back("game " + game->gameid.utf8()); }
    void game_toActJump(const std::shared_ptr<GameModel>&) override { events.push_back("jump"); }
    void toMoreGame(const Fnd::Str& genreId) override { events.push_back("more " + genreId.utf8()); }
    std::vector<std::string> events;
};

class GenreModuleTest : public ScreensTests::ScreensFixture {
protected:
    GenreModuleTest()
    {
        page = BaseVC::make();
        setRoot(page);
    }

    void show(const std::shared_ptr<GenreModuleRecord>& record)
    {
        module = CommendGameTypeView_5::initWithGameData(record);
        module->delegate = listener;
        // The height is known only after the module has read its record, so the frame is set after
        // it is made.
        module->setFrame({ 0, 100, 375, module->viewH });
        page->view()->addSubview(module);
        settle();
    }

    // The game ids on show, and the names of the cells on screen column by column.
    std::string shownIds() const
    {
        std::string ids;
        for (auto& game : module->m_discountGameShowArray)
            ids += (ids.empty() ? "" : ",") + game->gameid.utf8();
        return ids;
    }
    std::string cellNames() const
    {
        // Sorted by x and then by y, since the order in which the driver finds the views says
        // nothing about their place. Cells of one column share their x and so stand together.
        auto cells = driver->viewsOfClass(CommendCollectionViewGameTypeCell::staticClassName());
        std::sort(cells.begin(), cells.end(), [](auto& a, auto& b) {
            return std::pair(a->frame().x(), a->frame().y()) < std::pair(b->frame().x(), b->frame().y());
        });
        std::string names;
        for (auto& cell : cells)
            names += (names.empty() ? "" : ",") + std::static_pointer_cast<CommendCollectionViewGameTypeCell>(cell)->nameLab->text().utf8();
        return names;
    }
    void change()
    {
        // Taps the button instead of calling refreshClick(), so the button has to be there and
        // reachable as well.
        ASSERT_TRUE(driver->tap(module->m_refreshBtn));
        settle();
        driver->advance(0.3);
    }

    std::shared_ptr<BaseVC> page;
    std::shared_ptr<GenreDelegate> listener = std::make_shared<GenreDelegate>();
    std::shared_ptr<CommendGameTypeView_5> module;
};

TEST_F(GenreModuleTest, ChangePagesThroughTheGamesSixAtATime)
{
    struct Case {
        int games;
        std::vector<std::string> pages;
    };
    // A last page that would be short is filled from behind. With 13 games the third page would
    // hold only game 13, so it moves back to 8 to 13; with 7 the second becomes 2 to 7. After the
    // last page the first returns.
    const Case cases[] = {
        { 13, { "1,2,3,4,5,6", "7,8,9,10,11,12", "8,9,10,11,12,13", "1,2,3,4,5,6" } },
        { 12, { "1,2,3,4,5,6", "7,8,9,10,11,12", "1,2,3,4,5,6" } },
        { 7, { "1,2,3,4,5,6", "2,3,4,5,6,7", "1,2,3,4,5,6" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.games);
        show(genreRecord(c.games));
        EXPECT_DOUBLE_EQ(module->viewH, 310);
        EXPECT_FALSE(module->m_refreshBtn->isHidden());
        // The first page is on show before any change, so the loop begins at 1.
        std::vector<std::string> pages { shownIds() };
        for (size_t i = 1; i < c.pages.size(); ++i) {
            change();
            pages.push_back(shownIds());
        }
        EXPECT_EQ(pages, c.pages);
        // show() adds a new module each time; the old one would otherwise stay on the page beneath
        // it.
        module->removeFromSuperview();
    }
}

TEST_F(GenreModuleTest, SixGamesStandInThreeColumnsOfTwoWithoutChange)
{
    show(genreRecord(6));
    // Six games need no change button, and the module is 20 points lower than the 310 it has with
    // more.
    EXPECT_DOUBLE_EQ(module->viewH, 290);
    EXPECT_TRUE(module->m_refreshBtn->isHidden());
    EXPECT_EQ(cellNames(), "G1,G2,G3,G4,G5,G6");
    auto first = std::static_pointer_cast<CommendCollectionViewGameTypeCell>(
        module->m_discountCollectView->cellForItemAtIndexPath(UI::IndexPath::forItem(0, 0)));
    auto second = std::static_pointer_cast<CommendCollectionViewGameTypeCell>(
        module->m_discountCollectView->cellForItemAtIndexPath(UI::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(first && second);
    // The first two games share a column, one above the other: the strip fills downwards before it
    // goes right.
    EXPECT_EQ(first->frame().x(), second->frame().x());
    EXPECT_LT(first->frame().y(), second->frame().y());
    // Only the game with has_coupon 1 wears the badge.
    EXPECT_FALSE(first->genreLab->isHidden());
    EXPECT_TRUE(second->genreLab->isHidden());

    ASSERT_TRUE(driver->tap(second));
    settle();
    EXPECT_EQ(listener->events, std::vector<std::string> { "game 2" });

    // Drawn: the blue bar under the title, the white card, the red badge on the first game.
    auto picture = driver->render(1);
    // The module stands at y 100 on the page, so its own y 29 is 129 in the picture.
    EXPECT_EQ(picture.rgba(20, 100 + 29), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
    EXPECT_EQ(picture.rgba(300, 100 + 5), (Gfx::Bitmap::Rgba { 0xFF, 0xFF, 0xFF, 0xFF }));
    // The badge is measured in window coordinates; the sample is 3 points inside its lower left
    // corner.
    auto badge = first->genreLab->convertRectTo(first->genreLab->bounds(), nullptr);
    EXPECT_EQ(picture.rgba(static_cast<int>(badge.x() + 3), static_cast<int>(badge.maxY() - 3)),
        (Gfx::Bitmap::Rgba { 0xFF, 0x55, 0x43, 0xFF }));
}

TEST_F(GenreModuleTest, TheStripIsFourPointsWiderThanItselfAndSnapsBackFromADrag)
{
    show(genreRecord(13));
    // 355 for the columns and 24 from the layout make 379, which is 4 more than the width of 375,
    // so the strip can scroll by 4 points.
    auto& strip = *module->m_discountCollectView;
    // Three columns of (375 − 20) / 3 and the layout's 24 points.
    EXPECT_DOUBLE_EQ(strip.contentSize().width, 379);
    auto layout = std::dynamic_pointer_cast<CommendGameDiscountFlowLayout>(strip.collectionViewLayout());
    ASSERT_TRUE(layout);
    // The layout itself is the strip's delegate, so the snap runs there and the module does not
    // hear of selections in this way.
    EXPECT_EQ(strip.collectionDelegate(), std::dynamic_pointer_cast<UI::CollectionViewDelegate>(layout));

    // Quick and slow drags both way: the strip moves its 4 points at most and the snap,
    // 351 points a page, brings it back to the first page.
    struct Case {
        double fromX, toX, duration;
    };
    // A quick and a slow drag to the left and a quick one to the right.
    const Case cases[] = { { 300, 150, 0.1 }, { 300, 250, 1 }, { 100, 300, 0.1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << " to " << c.toX << " in " << c.duration << " s");
        driver->drag({ c.fromX, 200 }, { c.toX, 200 }, c.duration, 5);
        // Read before the clock goes on. Had the drag not moved the strip, the return to 0 below
        // would prove nothing.
        EXPECT_NE(strip.contentOffset().x, 0) << "the drag moved the strip";
        driver->advance(4);
        EXPECT_DOUBLE_EQ(strip.contentOffset().x, 0);
        EXPECT_EQ(layout->currentIndex, 0);
    }

    // A new page of games keeps the shape and the taps still reach the module through its cells.
    change();
    EXPECT_DOUBLE_EQ(strip.contentSize().width, 379);
    EXPECT_EQ(cellNames(), "G7,G8,G9,G10,G11,G12");
    // The sixth cell of the second page holds game 12, since that page starts at 7.
    ASSERT_TRUE(driver->tap(strip.cellForItemAtIndexPath(UI::IndexPath::forItem(5, 0))));
    settle();
    EXPECT_EQ(listener->events, std::vector<std::string> { "game 12" });
}

TEST_F(GenreModuleTest, MoreLinkOnlyForAGenreIdOfOneOrMore)
{
    struct Case {
        Json param;
        const char* sent; // nullptr: no link
    };
    // The id may be a text or a number. Zero, a negative number, null, a missing key and a null
    // param all mean no link.
    const Case cases[] = {
        { Json::object({ { "genre_id", "5" } }), "5" },
        { Json::object({ { "genre_id", 12 } }), "12" },
        { Json::object({ { "genre_id", "0" } }), nullptr },
        { Json::object({ { "genre_id", "-3" } }), nullptr },
        { Json::object({ { "genre_id", Json() } }), nullptr },
        { Json::object(), nullptr },
        { Json(), nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param.dump());
        // The log outlives the module of the previous case, so it is emptied before the next.
        listener->events.clear();
        show(genreRecord(3, c.param));
        EXPECT_EQ(!module->discountMoreBtn->isHidden(), c.sent != nullptr);
        // Called directly, even where the link is hidden: the method has to hold back the event
        // itself and not rely on the button being out of reach.
        module->toMoreGame();
        EXPECT_EQ(listener->events, c.sent ? std::vector<std::string> { std::string("more ") + c.sent } : std::vector<std::string> {});
        module->removeFromSuperview();
    }
}

TEST_F(GenreModuleTest, RefillStartsOverKeepsTheTitleAndFollowsTheNewCount)
{
    show(genreRecord(13));
    // Moves to page 2 first, since a refill from page 1 could not show that the count starts over.
    change();
    ASSERT_EQ(module->m_page, 2);
    module->updateDate(genreRecord(5, Json::object({ { "genre_id", "0" } }), "新标题"));
    settle();
    EXPECT_EQ(module->m_page, 1);
    EXPECT_DOUBLE_EQ(module->viewH, 290);
    EXPECT_TRUE(module->m_refreshBtn->isHidden());
    EXPECT_TRUE(module->discountMoreBtn->isHidden());
    EXPECT_EQ(module->m_discountView->frame().height(), 290);
    // The new record has another title, but the label keeps the one it was made with.
    EXPECT_EQ(module->discountLab->text().utf8(), "大家都在玩");
    EXPECT_EQ(shownIds(), "1,2,3,4,5");

    // Eight games again exceed six, so the module grows back to 310 and the button returns, 40
    // points above the new bottom at y 270.
    module->updateDate(genreRecord(8));
    settle();
    EXPECT_DOUBLE_EQ(module->viewH, 310);
    EXPECT_FALSE(module->m_refreshBtn->isHidden());
    EXPECT_EQ(module->m_refreshBtn->frame().y(), 310 - 40);
}

TEST_F(GenreModuleTest, ANullRecordMakesAModuleWithoutHeight)
{
    auto empty = CommendGameTypeView_5::initWithGameData(std::shared_ptr<GenreModuleRecord>());
    EXPECT_EQ(empty->frame().height(), 0);
    EXPECT_TRUE(empty->m_discountGameShowArray.empty());
    // With no games there is no next page, and the page number must stay at 1.
    empty->refreshClick();
    EXPECT_EQ(empty->m_page, 1);
}

TEST_F(GenreModuleTest, ARecordWithItsOwnGamesIsReadThroughItsFreshGames)
{
    auto record = std::make_shared<OwnGamesRecord>();
    for (int i = 1; i <= 8; ++i)
        record->games.push_back(GameModel::modelWithDict(Json::object({ { "gameid", i }, { "gamename", "O" + std::to_string(i) } })));
    // Made without show(), which takes only the other record type, so here the module has neither
    // a page nor a delegate.
    module = CommendGameTypeView_5::initWithGameData(record);
    ASSERT_EQ(module->m_discountGameArray.size(), 8u);
    // The pointers differ because the record hands out copies; the module must hold those and not
    // the record's own games.
    EXPECT_NE(module->m_discountGameArray[0], record->games[0]);
    EXPECT_DOUBLE_EQ(module->viewH, 310);
    // A second page from 7 would hold two games, so it moves back to 3 to 8.
    module->refreshClick();
    EXPECT_EQ(shownIds(), "3,4,5,6,7,8");
}

}

}
