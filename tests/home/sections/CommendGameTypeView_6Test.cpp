/*
 * Tests the home page's strip of guide cards from its first layout to the screens that its cards
 * open. A test builds the module from a JSON list, sizes it by the height it worked out for
 * itself, puts it on the home view and lets the run loop settle before it reads cards or dots.
 * Swipes and most taps go through the driver, so hit testing, paging and the router take part,
 * while a few handlers are called directly. The module, its listener and the driver are shared
 * through the fixture.
 */
#include "discover/GameStrategyDetailVC.h"
#include "discover/GameStrategyVC.h"
#include "home/modules/CommendGameTypeView_6Layout.h"
#include "home/sections/CommendGameTypeView_6.h"
#include "home/sections/CommendGameTypeView_6Cell.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "tests/screenparts/router/RouterFixture.h"
#include "tests/support/Driver.h"
#include "tests/support/RealFlow.h"

#include <string>
#include <vector>

namespace HomeSectionsTests {

using Fnd::Json;

namespace {

// Numbers start at 1 while items start at 0: item 0 shows "攻略1" and carries news_id 501, item 1
// carries 502.
Json guides(int count)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(Json::object({ { "news_id", 500 + i }, { "pic", "" }, { "title", "攻略" + std::to_string(i) },
            { "title2", "摘要" + std::to_string(i) }, { "xiaobian", "小编" + std::to_string(i) } }));
    return list;
}

// Logs the callbacks in call order, so comparing the whole list also catches a call too many.
struct GuideDelegate : CommendGameTypeView_6Delegate {
    void game_toGameDetailVC(const std::shared_ptr<GameModel>&) override { events.push_back("game"); }
    void game_toActJump(const std::shared_ptr<GameModel>&) override { events.push_back("jump"); }
    void toGameStrategyVC() override { events.push_back("strategy list"); }
    std::vector<std::string> events;
};

// The module on the home screen of a tab, the router's screens opening above it.
class GuideModuleTest : public RouterTests::RouterFixture {
protected:
    GuideModuleTest() { makeRoot(); }

    // The module knows viewH once it is built, so the frame can take its height from it. Cards
    // arrive over several run loop turns, hence the settle() before any card is looked up. An
    // earlier module is not taken off the home view here; a test that shows twice calls makeRoot()
    // in between.
    void show(const Json& list)
    {
        module = CommendGameTypeView_6::initWithGameData(list, "commendTitleIcon_35");
        module->delegate = listener;
        module->setFrame({ 0, 100, 375, module->viewH });
        home->view()->addSubview(module);
        settle();
    }
    // A missing cell stays null through the cast, and so does a cell of another class.
    std::shared_ptr<CommendGameTypeView_6Cell> card(std::int64_t item) const
    {
        return std::dynamic_pointer_cast<CommendGameTypeView_6Cell>(
            module->m_welfareZoneCollectView->cellForItemAtIndexPath(UI::IndexPath::forItem(item, 0)));
    }

    std::shared_ptr<GuideDelegate> listener = std::make_shared<GuideDelegate>();
    std::shared_ptr<CommendGameTypeView_6> module;
};

TEST_F(GuideModuleTest, CardsShowTheirGuidesAndTheDotsFollowThePage)
{
    show(guides(3));
    EXPECT_DOUBLE_EQ(module->viewH, 398);
    EXPECT_EQ(module->m_iconImgName, "commendTitleIcon_35");
    auto first = card(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nameLab->text().utf8(), "攻略1");
    EXPECT_EQ(first->contentLab->text().utf8(), "摘要1");
    EXPECT_EQ(first->editorNameLab->text().utf8(), "小编1");
    // The strip ends at 47 + 294 = 341, which leaves 57 of the module's 398 points below it.
    EXPECT_EQ(module->m_welfareZoneCollectView->frame(), (Gfx::Rect { 0, 47, 375, 294 }));

    // This reference is read again after the refill, so updateDate() has to keep the same page
    // control and only change its values.
    auto& dots = *module->m_welfareZoneCollectPage;
    EXPECT_FALSE(dots.isHidden());
    EXPECT_EQ(dots.numberOfPages(), 3);
    EXPECT_EQ(dots.currentPage(), 0);
    // Pages count from 0, so 2 is the last of three. The handler is called without a drag, which
    // leaves the strip's own offset out of this check.
    module->collectionViewPageChange(2);
    EXPECT_EQ(dots.currentPage(), 2);

    // A refill with one guide: one page, no dots.
    module->updateDate(guides(1));
    settle();
    EXPECT_EQ(dots.numberOfPages(), 1);
    EXPECT_TRUE(dots.isHidden());
    EXPECT_EQ(module->m_welfareZoneCollectView->numberOfItemsInSection(0), 1);
}

TEST_F(GuideModuleTest, CardsAreAddedOneATurnAfterTheModulesLayout)
{
    // Built without show(), whose settle() would already have brought in the later cards.
    module = CommendGameTypeView_6::initWithGameData(guides(3), "commendTitleIcon_35");
    module->setFrame({ 0, 100, 375, module->viewH });
    home->view()->addSubview(module);
    module->layoutIfNeeded();
    EXPECT_EQ(module->m_welfareZoneCollectView->visibleCells().size(), 1u) << "the host's step lays out one card";
    settle();
    // Two cards and not three: at 305 points each, the third starts beyond 610, outside the
    // 375-point strip.
    EXPECT_EQ(module->m_welfareZoneCollectView->visibleCells().size(), 2u) << "the next card's edge in sight too";
}

TEST_F(GuideModuleTest, DragsMoveTheStripOneCardAtMostAndTheDotsFollow)
{
    show(guides(3));
    auto& strip = *module->m_welfareZoneCollectView;
    auto& dots = *module->m_welfareZoneCollectPage;
    // Three cards of 305 and the layout's 24 points: 564 points of travel.
    EXPECT_DOUBLE_EQ(strip.contentSize().width, 3 * 305 + 24);
    // The layout itself is the strip's collection delegate, so replacing the layout means setting
    // the delegate again.
    EXPECT_EQ(strip.collectionDelegate(), std::dynamic_pointer_cast<UI::CollectionViewDelegate>(module->m_welfareLayout));

    // Drags across the strip (y 300 on screen): a quick swipe moves one card whatever its
    // length, a slow one returns to the card it began on; the last card stops at the end of
    // the content.
    struct Case {
        double fromX, toX, duration, settles;
        int page;
    };
    // The rows depend on their order, as each drag starts where the last one settled. Row four
    // leaves from 305 and heads for the third card at 2 * 305 = 610, but the travel ends at 564.
    // Speed decides, not length: 100 points in 1 s falls back, while 150 points in 0.1 s moves on.
    const Case cases[] = {
        { 300, 200, 1, 0, 0 }, // slow: back
        { 350, 20, 0.1, 305, 1 }, // a long fling: one card
        { 300, 250, 1, 305, 1 },
        { 300, 150, 0.1, 564, 2 },
        { 300, 280, 0.05, 564, 2 }, // the last card: no further
        { 100, 250, 0.1, 305, 1 }, // to the right
        { 20, 350, 0.1, 0, 0 },
        { 100, 300, 0.1, 0, 0 }, // to the right from the first card
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromX << " to " << c.toX << " in " << c.duration << " s");
        driver->drag({ c.fromX, 300 }, { c.toX, 300 }, c.duration, 5);
        // The glide after the release must be over before the offset is compared exactly.
        driver->advance(4);
        EXPECT_DOUBLE_EQ(strip.contentOffset().x, c.settles);
        EXPECT_EQ(dots.currentPage(), c.page);
    }
}

TEST_F(GuideModuleTest, ANilListMakesAModuleWithoutHeightAndKeepsTheDefaultImageName)
{
    // The text "(null)" is not taken as an image name, so the default stays. A null list still
    // gives a module object, only one of zero height.
    auto empty = CommendGameTypeView_6::initWithGameData(Json(), "(null)");
    EXPECT_EQ(empty->viewH, 0);
    EXPECT_EQ(empty->frame().height(), 0);
    EXPECT_EQ(empty->m_iconImgName, "qj_home_suspend2");
}

TEST_F(GuideModuleTest, CardTapsOpenTheArticleOrTheListBehindTheLoginGate)
{
    // Swaps the second guide for a copy without news_id: item 0 leads to article 501, item 1 has
    // no article to lead to.
    Json list = guides(2);
    list.eraseAt(1);
    Json withoutId = guides(2)[1];
    withoutId.erase("news_id");
    list.push_back(withoutId);
    show(list);

    // Logged out: the login screen.
    logOut();
    ASSERT_TRUE(driver->tap(card(0)));
    settle();
    EXPECT_EQ(pushed(), nullptr);
    ASSERT_TRUE(presentedRoot());
    EXPECT_TRUE(TestSupport::Driver::isLoginScreen(*presentedRoot())) << presentedRoot()->className();
    // The login screen still stands over the old root, so the second half starts on a new one and
    // needs the module shown again.
    makeRoot();
    show(list);

    logIn();
    ASSERT_TRUE(driver->tap(card(0)));
    settle();
    auto article = std::dynamic_pointer_cast<GameStrategyDetailVC>(pushed());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->newsId().utf8(), "501");

    navigation->popViewController(false);
    settle();
    // Only this card's edge is in sight, so its handler is called directly. Without a news_id it
    // opens the strategy list.
    card(1)->toGameDetailVC();
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<GameStrategyVC>(pushed()));

    // The "more" action goes to the delegate. The listener has served both modules, so a single
    // entry also shows that the card taps did not go through it.
    module->to_more();
    EXPECT_EQ(listener->events, std::vector<std::string> { "strategy list" });
    TestSupport::expectRealFlow(peer.server);
}

}

}
