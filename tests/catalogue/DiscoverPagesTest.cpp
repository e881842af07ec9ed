/*
 * Opens the discover tab and switches between its three pages, checking that they are created
 * once, kept, and not loaded again on return. Page identity is compared by pointer, and loading is
 * judged by the requests the test server received.
 */
#include "catalogue/GameNewServerVC.h"
#include "catalogue/GameRankVC.h"
#include "catalogue/GameTypeClassifyVC.h"
#include "discover/DiscoverVC.h"
#include "tests/catalogue/ClassifyPageFixture.h"
#include "tests/support/RealFlow.h"

#include <string>

namespace {

class DiscoverPages : public ClassifyPageTests::ClassifyPageFixture { };

TEST_F(DiscoverPages, TheTabShowsTheClassifyPageFirstAndMakesItsThreePagesOnce)
{
    openDiscover();
    EXPECT_EQ(discover->currentViewController(), discover->gameTypeClassifyVC);
    EXPECT_TRUE(discover->gameTypeClassifyVC->isViewLoaded());
    ASSERT_TRUE(discover->gameRankVC);
    ASSERT_TRUE(discover->gameNewServerVC);
    // The delegate is held weakly, so it is locked first; the cast gives the interface address
    // that the stored pointer has.
    EXPECT_EQ(discover->gameRankVC->gameRankVCDelegate.lock().get(), static_cast<GameRankVCDelegate*>(discover.get()));
    EXPECT_EQ(discover->pageCount(), 3);
    const char* const titles[] = { "分类", "排行", "新服" };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(discover->titleAtIndex(*discover, i).utf8(), titles[i]);
    EXPECT_EQ(discover->titleAtIndex(*discover, 3).utf8(), "NONE");

    // Keeps the first instances, so a page rebuilt during the switches would show up as a
    // different pointer.
    auto classify = discover->gameTypeClassifyVC;
    auto rank = discover->gameRankVC;
    auto servers = discover->gameNewServerVC;
    discover->setSelectIndex(1);
    settle();
    EXPECT_EQ(discover->currentViewController(), rank);
    EXPECT_EQ(fieldOf("ranking", "api").size(), 1u);
    discover->setSelectIndex(2);
    settle();
    EXPECT_EQ(discover->currentViewController(), servers);
    discover->setSelectIndex(0);
    settle();
    EXPECT_EQ(discover->currentViewController(), classify);
    // An index beyond the three pages still yields a controller, but a separate one that must not
    // replace a kept page.
    auto other = discover->viewControllerAtIndex(*discover, 7);
    EXPECT_TRUE(other);
    EXPECT_NE(other, classify);
    EXPECT_EQ(discover->gameTypeClassifyVC, classify);
    EXPECT_EQ(discover->gameRankVC, rank);
    EXPECT_EQ(discover->gameNewServerVC, servers);
    EXPECT_EQ(fieldOf("gamelist", "page").size(), 1u) << "the classify page loaded once";
    TestSupport::expectRealFlow(peer.server);
}

}
