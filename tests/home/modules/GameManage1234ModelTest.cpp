/*
 * Checks how a home module entry is read from JSON and how readers get games out of it. The game
 * list may be held as reply JSON or as a shared list of game objects, and listCount() and
 * listGameAt() must behave alike for both.
 */
#include "kernel/models/GameManage1234Model.h"
#include "kernel/models/GameModel.h"
#include "tests/home/modules/ModulesFixture.h"

namespace ModulesTests {

using GameManage1234ModelTest = ModulesFixture;

TEST_F(GameManage1234ModelTest, MapsAnEntryByNameAndLeavesMissingKeysNil)
{
    // "style_id" is given as a number and must read back as text, and the unknown key must do no
    // harm.
    auto model = GameManage1234Model::modelWithDict(Fnd::Json::object({ { "style_id", 3 }, { "title", "限时折扣(每日更新)" },
        { "list", games(2) }, { "param", Fnd::Json::object({ { "discount_eid", "7" } }) }, { "extend_endtime", "1709290800" },
        { "line_num", "5" }, { "alias", "zk" }, { "unknown", "x" } }));
    EXPECT_EQ(model->style_id.utf8(), "3");
    EXPECT_EQ(model->title.utf8(), "限时折扣(每日更新)");
    EXPECT_EQ(model->extend_endtime.utf8(), "1709290800");
    EXPECT_EQ(model->alias.utf8(), "zk");
    EXPECT_EQ(model->param["discount_eid"].text(), "7");
    EXPECT_EQ(model->listCount(), 2u);
    EXPECT_EQ(model->line_num.utf8(), "5") << "the entry's own value, until the page replaces it";
    EXPECT_TRUE(model->position.isNil());
    EXPECT_TRUE(model->game_items.isMissing());
    // Two games have indexes 0 and 1, so 2 is the first one past the end and gives null.
    EXPECT_EQ(model->listGameAt(2), nullptr) << "past the end";
}

TEST_F(GameManage1234ModelTest, ReadersGetFreshGamesFromEitherFormOfTheList)
{
    auto fromReply = record(games(3), "3");
    auto ownGames = std::make_shared<GameManage1234Model::GameList>();
    for (int n = 1; n <= 3; ++n)
        ownGames->push_back(GameModel::modelWithDict(game(n)));
    auto byHand = std::make_shared<GameManage1234Model>();
    // The model keeps the list it is given, not a snapshot, which the pop_back() below depends on.
    byHand->setList(ownGames);
    ASSERT_EQ(byHand->listCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto a = fromReply->listGameAt(i);
        auto b = byHand->listGameAt(i);
        EXPECT_EQ(a->gameid, b->gameid);
        EXPECT_EQ(a->gamename, b->gamename);
        // Each reader gets an object of its own.
        EXPECT_NE(b, (*ownGames)[i]) << "a copy, not the page's game";
    }
    // The page's own list is shared: its next reload is seen by the next reader.
    ownGames->pop_back();
    EXPECT_EQ(byHand->listCount(), 2u);
    // A list that is no array has no games.
    EXPECT_EQ(record(Fnd::Json("abc"), "3")->listCount(), 0u);
}

}
