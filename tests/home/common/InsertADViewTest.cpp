/*
 * Builds the insert-ad module alone in a window and checks its layouts and what a tap hands to the
 * host. The record's "tp_type" picks the layout, and place() builds the view, connects the
 * recording host and lets it settle before a test looks or taps. Taps come back through two
 * separate channels: a strip's game arrives in details, while a picture ad or a carousel slide
 * arrives in jumps. Positions are worked out from the screen width against a 375-point design.
 */
#include "kernel/models/GameModel.h"
#include "screenparts/cards/CommendGameInsertADViewCell.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameInsertADViewDelegate.h"
#include "screenparts/cards/CommendLimitCollectionViewCell.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/CardCarousel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace InsertADTests {

using Fnd::Json;

// The host: records what the module hands it.
class InsertADHost : public CommendGameInsertADViewDelegate {
public:
    // The pointers are kept as handed over, so a test can tell whether it received the ad's own
    // record or another object.
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override { details.push_back(game); }
    void game_toActJump(const std::shared_ptr<GameModel>& record) override { jumps.push_back(record); }
    std::vector<std::shared_ptr<GameModel>> details;
    std::vector<std::shared_ptr<GameModel>> jumps;
};

// The module built alone in a key window, as a host places it.
class InsertADView : public testing::Test {
protected:
    InsertADView()
    {
        window = UI::Window::make();
        UI::GestureArena::install(*window);
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    // With no slides argument the view gets a missing value, not an empty array.
    std::shared_ptr<CommendGameInsertADView> place(Json::ObjectType record, const Json& slides = Json::missing())
    {
        auto view = CommendGameInsertADView::initWithGameModel(GameModel::modelWithDict(Json(std::move(record))), slides);
        Gfx::Rect frame = view->frame();
        // The module chose its own size, so only the origin changes. The 100 is counted again in
        // the tap positions below.
        view->setFrame({ 0, 100, frame.width(), frame.height() });
        view->delegate = host;
        window->addSubview(view);
        EXPECT_TRUE(driver->runUntilIdle());
        return view;
    }
    static Json slide(const char* pageType, Json param)
    {
        // A missing param leaves the key out altogether, while null and an empty string are stored
        // as values. The slide test relies on these being three different inputs.
        Json::ObjectType fields { { "pic", Json("") }, { "page_type", Json(pageType) } };
        if (!param.isMissing())
            fields["param"] = param;
        return Json(std::move(fields));
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<InsertADHost> host { std::make_shared<InsertADHost>() };
};

// Heights scale with the width: at 414 points s is 1.104, so type 1 is 176.64 tall and type 5 is
// 77.28. Types 0, 4 and 6 have no layout and take no height, yet still report the full width.
TEST_F(InsertADView, TakesTheHeightOfItsLayoutAndNothingForAnyOtherType)
{
    for (double width : { 375.0, 414.0 }) {
        // The screen must be set before the view is built, because the view works out its size
        // while being built.
        Fnd::DeviceProfile::current().setScreen(width, 812, 3);
        double s = width / 375;
        struct Case {
            int type;
            double height;
        };
        for (const Case& test : { Case { 1, 160 * s }, Case { 2, 202 * s }, Case { 3, 210 * s }, Case { 5, 70 * s }, Case { 0, 0 },
                 Case { 4, 0 }, Case { 6, 0 } }) {
            SCOPED_TRACE(std::to_string(width) + " type " + std::to_string(test.type));
            auto view = CommendGameInsertADView::initWithGameModel(
                GameModel::modelWithDict(Json::object({ { "tp_type", Json(test.type) } })), Json::missing());
            EXPECT_NEAR(view->viewH, test.height, 1e-9);
            EXPECT_NEAR(view->frame().height(), test.height, 1e-9);
            EXPECT_NEAR(view->frame().width(), width, 1e-9);
            EXPECT_EQ(view->subviews().empty(), test.height == 0) << "another type builds nothing";
        }
    }
}

TEST_F(InsertADView, ATappedSlideHandsItsOwnJumpRecordToTheHost)
{
    // The five slides cover a param with a game, one with an address, none at all, null and an
    // empty string. The last three must all reach the host as missing.
    Json slides = Json::array({ slide("gameinfo", Json::object({ { "gameid", Json(101) } })),
        slide("url", Json::object({ { "target_url", Json("https://web.sandbox.test/a.html") } })), slide("vip_center", Json::missing()),
        slide("gold", Json::null()), slide("kefu", Json("")) });
    // The ad has a page type of its own, so a jump that reads "url" or "gold" can only have come
    // from the slide.
    auto view = place({ { "tp_type", Json(5) }, { "page_type", Json("gameinfo") } }, slides);
    ASSERT_TRUE(view->viewOne);
    EXPECT_EQ(view->viewOne->itemCount(), 5);
    double width = UI::Screen::main().width();
    EXPECT_EQ(view->viewOne->collectionView()->visibleCells().front()->className(), std::string("CommendGameInsertADViewCell"));
    EXPECT_NEAR(view->viewOne->pageControl()->frame().y(), width * 32 / 375, 1e-9);

    struct Case {
        std::int64_t index;
        const char* pageType;
        Json param;
    };
    const Case cases[] = {
        { 1, "url", Json::object({ { "target_url", Json("https://web.sandbox.test/a.html") } }) },
        { 0, "gameinfo", Json::object({ { "gameid", Json(101) } }) },
        { 2, "vip_center", Json::missing() },
        { 3, "gold", Json::missing() },
        { 4, "kefu", Json::missing() },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.index);
        // Emptied for each slide, so a size of 1 below means exactly one jump from this tap.
        host->jumps.clear();
        // The scroll isn't animated and the loop is run to idle, so the wanted slide is in place
        // before the tap.
        view->viewOne->scrollToIndex(test.index, false);
        EXPECT_TRUE(driver->runUntilIdle());
        // The height is the module's origin, plus the carousel's top inset, plus half a card. On a
        // 375-point screen that is 100 + 15 + 27.5 = 142.5.
        driver->tapAt({ width / 2, 100 + width * 15 / 375 + width * 55 / 375 / 2 });
        EXPECT_TRUE(driver->runUntilIdle());
        ASSERT_EQ(host->jumps.size(), 1u);
        EXPECT_EQ(host->jumps[0]->page_type.utf8(), test.pageType);
        EXPECT_EQ(host->jumps[0]->param, test.param);
        EXPECT_NE(host->jumps[0], view->gameModel) << "a record of its own, not the ad's";
    }
}

TEST_F(InsertADView, TheCarouselAdvancesEveryThreeSecondsAndRedrawsFromItsOwnList)
{
    Json slides = Json::array({ slide("gameinfo", Json::missing()), slide("url", Json::missing()) });
    auto view = place({ { "tp_type", Json(5) } }, slides);
    EXPECT_EQ(view->viewOne->currentIndex(), 0);
    // 3.5 s passes the 3 s turn but not the next one at 6 s, so the index moves from 0 to 1.
    Fnd::RunLoop::main().advance(3.5);
    EXPECT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(view->viewOne->currentIndex(), 1);
    // An empty array is passed on purpose: if it were used, the carousel would drop to 0 cards and
    // not keep the 2 it was built with.
    view->updataBanner(Json::array());
    EXPECT_EQ(view->viewOne->itemCount(), 2) << "the argument is not used";

    // Without slides: an empty carousel, still s(70) tall.
    auto empty = place({ { "tp_type", Json(5) } });
    EXPECT_EQ(empty->viewOne->itemCount(), 0);
    EXPECT_NEAR(empty->viewH, UI::Screen::fitted(70), 1e-9);
}

TEST_F(InsertADView, APictureAdTakesOneColourForItsTagAndJumpsWithItsRecord)
{
    // The colour may come with or without its leading #, and both must give the same value for the
    // tag's text and its border.
    for (const char* colour : { "#FF5543", "FF5543" }) {
        SCOPED_TRACE(colour);
        host->jumps.clear();
        auto view = place({ { "tp_type", Json(1) }, { "title", Json("新服开启，登录即送VIP") }, { "title2", Json("新服") },
            { "title2_color", Json(colour) }, { "page_type", Json("gameinfo") } });
        auto tag = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("新服"));
        auto caption = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("新服开启，登录即送VIP"));
        ASSERT_TRUE(tag && caption);
        EXPECT_EQ(tag->textColor(), Gfx::Color::rgb(0xFF5543));
        EXPECT_EQ(tag->layer().borderColor(), Gfx::Color::rgb(0xFF5543));
        // The caption follows the tag's right edge by 5 points, so a wider tag pushes it along.
        EXPECT_DOUBLE_EQ(caption->frame().x(), tag->frame().maxX() + 5);
        EXPECT_DOUBLE_EQ(caption->frame().midY(), tag->frame().midY());
        // The clear button over the ad takes the tap.
        driver->tapAt(caption->convertRectTo(caption->bounds(), nullptr).center());
        EXPECT_TRUE(driver->runUntilIdle());
        ASSERT_EQ(host->jumps.size(), 1u);
        // A picture ad hands over the very record it was built from, unlike a slide, which gets a
        // new one.
        EXPECT_EQ(host->jumps[0], view->gameModel);
        // The next round looks its labels up by text. A view left in the window would offer the
        // same texts and could be found in place of the new one.
        view->removeFromSuperview();
    }
}

TEST_F(InsertADView, AGameStripLaysOutThreeCardsAcrossAndOpensTheTappedGame)
{
    // Ids start at 101 and names at 0, so the second game is 游戏1 with id 102.
    auto games = [](int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(Json::object({ { "gameid", Json(std::to_string(101 + i)) }, { "gamename", Json("游戏" + std::to_string(i)) } }));
        return list;
    };
    double width = UI::Screen::main().width();
    auto two = place({ { "tp_type", Json(3) }, { "title", Json("本周精选") }, { "game_items", games(2) } });
    auto cards = two->stripView->visibleCells();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_NEAR(cards[0]->frame().x(), 0, 1e-9);
    // A card is a third of the width less 30 points: on a 375-point screen 345 / 3 = 115. The
    // second starts where the first ends, with no gap.
    EXPECT_NEAR(cards[1]->frame().x(), (width - 30) / 3, 1e-9);
    EXPECT_NEAR(cards[1]->frame().width(), (width - 30) / 3, 1e-9);
    auto second = std::dynamic_pointer_cast<CommendLimitCollectionViewCell>(cards[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->nameLab->text().utf8(), "游戏1");
    driver->tapAt(second->nameLab->convertRectTo(second->nameLab->bounds(), nullptr).center());
    EXPECT_TRUE(driver->runUntilIdle());
    // A strip's game goes to the detail callback, not to the jump one.
    ASSERT_EQ(host->details.size(), 1u);
    EXPECT_EQ(host->details[0]->gameid.utf8(), "102");
    two->removeFromSuperview();

    auto seven = place({ { "tp_type", Json(3) }, { "game_items", games(7) } });
    // Seven cards of 115 points make 805 on a 375-point screen, so the strip is wider than what it
    // shows.
    EXPECT_NEAR(seven->stripView->contentSize().width, 7 * (width - 30) / 3, 1e-6) << "the strip scrolls sideways";
}

}
