/*
 * Feeds one sandbox reply for the recommend page to three home sections and checks what each makes
 * of it. The fixture fetches the reply once and keeps its "data" object, from which the test hands
 * each section its own key. The sections take turns on the same home view: the announcement strip
 * and the genre module are removed before the next one is added at the same place. Time moves only
 * through the driver and settle(), so the strip's rotation can be read step by step.
 */
#include "api/facades/GameApi.h"
#include "kernel/models/BaseModel.h"
#include "kernel/models/GameModel.h"
#include "screenparts/web/QJWebVC.h"
#include "discover/GameStrategyDetailVC.h"
#include "screenparts/cards/CommendGameActView.h"
#include "home/sections/CommendGameTypeView_5.h"
#include "home/sections/CommendGameTypeView_6.h"
#include "home/sections/CommendGameTypeView_6Cell.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "sandbox/Hosts.h"
#include "tests/screenparts/router/RouterFixture.h"
#include "tests/support/RealFlow.h"

#include <string>
#include <vector>

namespace HomeSectionsTests {

using Fnd::Json;

namespace {

// A module entry of "game_manage_1234" as its record holds it.
struct ReplyModuleRecord : BaseModel {
    // Filled by the test from the entry's keys of the same names.
    Fnd::Str title;
    Json list;
    Json param;
};

}

// The sections built alone from the sandbox's "index_page_recommend_v3" reply, as the recommend
// page hands them its keys.
class RecommendReplySections : public RouterTests::RouterFixture {
protected:
    RecommendReplySections()
    {
        // The reply comes asynchronously, so settle() has to run before data is read. The error
        // callback does nothing: after a failed request data is still null and the test's
        // isObject() check stops it.
        makeRoot();
        GameApi::getHomeCommendAllData(1, [this](const Json& reply) { data = reply["data"]; }, [](const HTTPError&) { });
        settle();
    }

    Json data;
};

TEST_F(RecommendReplySections, StripModulesAndGuidesRunOnTheSampleCatalogue)
{
    ASSERT_TRUE(data.isObject());

    // The announcement strip: the four notices in turn.
    auto strip = CommendGameActView::make({ 0, 200, 375, CommendGameActView::stripHeight });
    strip->setPage(home);
    home->view()->addSubview(strip);
    strip->initActView(data["luobogonggao"], 200);
    std::vector<std::string> titles;
    // Five readings of four notices, so the last one proves that the strip wraps round to the
    // first.
    for (int tick = 0; tick < 5; ++tick) {
        // The strip swaps two labels, and the parity of its state tells which one is in view:
        // label 1 when even, label 2 when odd.
        auto& shown = strip->m_actViewShowState % 2 == 0 ? strip->m_actTitleLabel_1 : strip->m_actTitleLabel_2;
        titles.push_back(shown->text().utf8());
        // One step covers the wait and the slide together, so each reading falls when a slide has
        // ended.
        driver->advance(CommendGameActView::tickInterval + CommendGameActView::slideDuration);
    }
    EXPECT_EQ(titles, (std::vector<std::string> { "星河战纪 新服今日10点开启", "代金券已到账，记得使用哦", "九州仙缘 充值3折活动进行中",
                          "平台维护公告", "星河战纪 新服今日10点开启" }));

    // A tap on the third notice opens its page on the sandbox's web host through the router.
    strip->deleteActViewAnimate();
    // Starting over puts the first notice back in view, so the two steps below end on the third
    // whatever the loop above left showing.
    strip->initActView(data["luobogonggao"], 200);
    driver->advance(2 * (CommendGameActView::tickInterval + CommendGameActView::slideDuration));
    ASSERT_TRUE(driver->tap(strip));
    settle();
    auto web = std::dynamic_pointer_cast<QJWebVC>(pushed());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webURL.utf8(), peer.tlsRoot(Sandbox::Hosts::web) + "/page/activity/spring.html");
    navigation->popViewController(false);
    settle();
    strip->removeFromSuperview();

    // The genre module of the style "2" entry with 13 games.
    std::shared_ptr<ReplyModuleRecord> record;
    // There is no break, so the last entry that fits both conditions would win. With none, record
    // stays null and the assertion below ends the test.
    for (const auto& entry : data["game_manage_1234"].items()) {
        if (entry["style_id"].text() == "2" && entry["list"].size() == 13) {
            record = std::make_shared<ReplyModuleRecord>();
            record->title = entry["title"].str();
            record->list = entry["list"];
            record->param = entry["param"];
        }
    }
    ASSERT_TRUE(record);
    auto genre = CommendGameTypeView_5::initWithGameData(record);
    genre->setFrame({ 0, 100, 375, genre->viewH });
    home->view()->addSubview(genre);
    settle();
    EXPECT_FALSE(genre->discountMoreBtn->isHidden());
    std::vector<std::string> pages;
    // Each round notes the games shown and then taps refresh. With 13 games and six to a page, the
    // first two pages hold games 1 to 6 and 7 to 12. Only game 13 would be left for the third, so
    // that page is filled backwards with games 8 to 13, repeating five. The next tap returns to
    // the start.
    for (int page = 0; page < 4; ++page) {
        std::string ids;
        for (auto& game : genre->m_discountGameShowArray)
            ids += game->gameid.utf8() + " ";
        pages.push_back(ids);
        ASSERT_TRUE(driver->tap(genre->m_refreshBtn));
        settle();
        driver->advance(0.3);
    }
    EXPECT_EQ(pages, (std::vector<std::string> { "101 102 103 104 105 201 ", "202 203 204 205 301 302 ",
                         "203 204 205 301 302 303 ", "101 102 103 104 105 201 " }));
    genre->removeFromSuperview();

    // The guide module: a logged-in tap on the first card opens its article.
    auto guide = CommendGameTypeView_6::initWithGameData(data["strategy_list"], "commendTitleIcon_35");
    guide->setFrame({ 0, 100, 375, guide->viewH });
    home->view()->addSubview(guide);
    settle();
    EXPECT_EQ(guide->m_welfareZoneCollectView->numberOfItemsInSection(0), 3);
    // The card's tap sits behind the login gate; without this the login screen would come up
    // instead of the article.
    logIn();
    auto card = std::dynamic_pointer_cast<CommendGameTypeView_6Cell>(
        guide->m_welfareZoneCollectView->cellForItemAtIndexPath(UI::IndexPath::forItem(0, 0)));
    ASSERT_TRUE(card);
    // Makes sure the tapped card is the catalogue's first guide, the one whose article id is
    // checked below.
    EXPECT_EQ(card->nameLab->text().utf8(), "星河战纪 新手舰队搭配指南");
    ASSERT_TRUE(driver->tap(card));
    settle();
    auto article = std::dynamic_pointer_cast<GameStrategyDetailVC>(pushed());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->newsId().utf8(), "501");

    TestSupport::expectRealFlow(peer.server);
}

}
