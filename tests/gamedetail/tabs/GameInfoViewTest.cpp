/*
 * Puts one long and one short game record through the introduction and screenshot card. The long
 * record is unfolded and folded again while a recording delegate collects the height changes, then
 * its third picture is opened. The short one shows the card without a button or pictures. Expected
 * text heights come from introHeight, so they follow the font instead of fixed numbers.
 */
#include "kernel/models/GameModel.h"
#include "screenparts/views/CheckAllBtn.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/GameInfoViewDelegate.h"
#include "platform/services/PhotoBrowserStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Joins name and delta into one string, so a single comparison checks both. std::to_string prints
// six decimals, so expected values have to be built with it too.
struct Reports : GameInfoViewDelegate {
    void gameInfoView_showMore(double delta, const char* name) override { deltas.push_back(std::string(name) + ":" + std::to_string(delta)); }
    std::vector<std::string> deltas;
};

TEST(GameInfoView, LongIntroductionFoldsAt49AndScreenshotsOpenTheBrowser)
{
    TestSupport::TestEnvironment environment;
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "《星河战纪》是一款太空策略游戏，指挥舰队征战银河。";
    auto game = GameModel::modelWithDict(Fnd::Json::object({ { "game_description", text },
        { "screenshot", Fnd::Json::array({ "https://web.sandbox.test/img/shot/1.png", "https://web.sandbox.test/img/shot/2.png",
                            "https://web.sandbox.test/img/shot/3.png" }) } }));
    auto card = GameInfoView::make({ 16, 10, 343, 400 }, game);
    auto reports = std::make_shared<Reports>();
    card->delegate = reports;
    // 323 is the card's 343 less 20. Measuring at another width could wrap the text differently
    // and break the height comparisons.
    const double full = GameInfoView::introHeight(*game, 323);
    ASSERT_GT(full, 49);
    ASSERT_TRUE(card->moreBtn());
    EXPECT_EQ(card->introLab()->frame().height(), 49);
    EXPECT_EQ(card->moreBtn()->currentTitle(), "查看全部介绍");
    card->toggle();
    EXPECT_EQ(card->introLab()->frame().height(), full);
    EXPECT_EQ(card->moreBtn()->currentTitle(), "收起");
    card->toggle();
    EXPECT_EQ(card->introLab()->frame().height(), 49);
    ASSERT_EQ(reports->deltas.size(), 2u);
    // The deltas are signed: unfolding reports full − 49 and folding 49 − full, so a listener that
    // adds them up ends where it began.
    EXPECT_EQ(reports->deltas[0], "intro:" + std::to_string(full - 49));
    EXPECT_EQ(reports->deltas[1], "intro:" + std::to_string(49 - full));

    // Three pictures: content n·p + 10·(n − 1) + 20 wide; the third opens the browser at index 2.
    const double picture = (343.0 - 30) * 3 / 7;
    // p = 313 · 3 / 7 ≈ 134.14, so the width is 402.43 + 20 + 20 ≈ 442.43.
    EXPECT_DOUBLE_EQ(card->imgView()->contentSize().width, 3 * picture + 20 + 20);
    card->openPhoto(2);
    auto shown = Svc::PhotoBrowserStandIn::shared().lastCall("show").arguments;
    EXPECT_EQ(shown["currentIndex"].intValue(), 2);
    EXPECT_EQ(shown["imageCount"].intValue(), 3);
    EXPECT_TRUE(shown["hasSourceView"].boolValue());

    // A short introduction: no button, its own height.
    auto shortGame = GameModel::modelWithDict(Fnd::Json::object({ { "game_description", "太空策略。" } }));
    auto shortCard = GameInfoView::make({ 16, 10, 343, 300 }, shortGame);
    EXPECT_FALSE(shortCard->moreBtn());
    EXPECT_EQ(shortCard->introLab()->frame().height(), GameInfoView::introHeight(*shortGame, 323));
    EXPECT_EQ(shortCard->imgView()->contentSize().width, 0);
}

}
