/*
 * Tests the limited-time discount module: its countdown, title line, cards and more link. The
 * module is filled in one of two forms, "old" from a reply dictionary or "new" from a record, and
 * a refill can change the form. The end time comes with the data, a timer that ticks once a second
 * turns it into text, and card taps go back to the host. End times are built relative to the
 * current time and the driver moves the clock, so an expected text follows from the seconds
 * advanced since the end was set.
 */
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameCollectDiscountZoneVC.h"
#include "screenparts/cards/CommendGameTypeView_3.h"
#include "screenparts/cards/CommendGameTypeView_3_cell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "tests/home/modules/ModulesFixture.h"

#include <string>
#include <vector>

namespace ModulesTests {

class LimitTimeHost : public CommendGameTypeView_3Delegate {
public:
    void game_toGameDetailVC(const std::shared_ptr<GameModel>& game) override { opened.push_back(game->gameid.utf8()); }
    // Counted apart from opened, so a test can show that a card tap asked for the detail page and
    // not for this jump.
    void game_toActJump(const std::shared_ptr<GameModel>&) override { ++jumps; }
    std::vector<std::string> opened;
    int jumps { 0 };
};

class LimitTimeModule : public ModulesFixture {
protected:
    // Builds a record for the new form. The end goes in as the Json value given, so a test can
    // also pass text that is no number or a missing value. The id 31 in param is what the more
    // link hands on.
    static std::shared_ptr<GameManage1234Model> newRecord(const Fnd::Json& end, const char* title = "限时折扣", int count = 4)
    {
        auto model = GameManage1234Model::modelWithDict(Fnd::Json::object({ { "style_id", "3" }, { "title", title },
            { "list", games(count) }, { "extend_endtime", end }, { "param", Fnd::Json::object({ { "discount_eid", "31" } }) } }));
        return model;
    }
    // The end is fixed against the clock at the moment of the call. Seconds advanced afterwards
    // come off the time left.
    static std::string endIn(std::int64_t seconds) { return std::to_string(ToolClass::getCurrentTime() + seconds); }
    // Takes a finished module, so that either factory can be used. Delegate and frame are set
    // before the module goes on the screen, the frame from the viewH worked out at creation.
    std::shared_ptr<CommendGameTypeView_3> show(std::shared_ptr<CommendGameTypeView_3> module)
    {
        module->delegate = host;
        module->setFrame({ 0, 100, module->frame().width(), module->viewH });
        screen->view()->addSubview(module);
        settle();
        return module;
    }
    static std::string countDown(const CommendGameTypeView_3& module) { return module.m_commendLimitedTime_1->text().utf8(); }

    std::shared_ptr<LimitTimeHost> host = std::make_shared<LimitTimeHost>();
};

// Read right after creation, before the module is on a screen and before a tick. Minutes and hours
// round up: 59 s gives 1分钟 and 5400 s gives 2小时. Half an hour beyond a day is dropped. An end at
// or before now reads 已过期, while a value below 1000, no number or a missing one is not taken as a
// time at all and leaves the placeholder.
TEST_F(LimitTimeModule, CountDownTextsAtCreation)
{
    struct Case {
        Fnd::Json end;
        const char* text;
    };
    const Case cases[] = {
        { Fnd::Json(endIn(86400 + 30 * 60)), "1天" },
        { Fnd::Json(endIn(86400 + 3600 + 30 * 60)), "1天2小时" },
        { Fnd::Json(endIn(90 * 60)), "2小时" },
        { Fnd::Json(endIn(50 * 60)), "50分钟" },
        { Fnd::Json(endIn(59)), "1分钟" },
        { Fnd::Json(endIn(0)), "已过期" },
        { Fnd::Json(endIn(-3600)), "已过期" },
        { Fnd::Json("0"), "9天23小时" }, // below 1000: the placeholder stands
        { Fnd::Json("abc"), "9天23小时" },
        { Fnd::Json::missing(), "9天23小时" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.end.description());
        auto module = CommendGameTypeView_3::makeWithGameNewData(newRecord(test.end));
        EXPECT_EQ(countDown(*module), test.text);
    }
}

TEST_F(LimitTimeModule, CountDownTicksEverySecondAlsoWhileAPageScrolls)
{
    // Starts one second above a full hour, so that each of the first two ticks changes the text:
    // 3601 s rounds up to 2 hours, 3600 s is exactly 1, and 3599 s falls into minutes, rounded up
    // to 60.
    auto module = show(CommendGameTypeView_3::makeWithGameNewData(newRecord(Fnd::Json(endIn(3601)))));
    EXPECT_EQ(countDown(*module), "2小时");
    driver->advance(1);
    EXPECT_EQ(countDown(*module), "1小时") << "3600 s: one whole hour";
    auto& loop = Fnd::RunLoop::main();
    // Tracking is the run loop's mode while a scroll is under way. A timer added for the default
    // mode alone would stand still here, and the text would remain 1小时.
    loop.enterTracking();
    driver->advance(1);
    EXPECT_EQ(countDown(*module), "60分钟");
    loop.leaveTracking();

    // A refill with an end time below 1000 keeps the last text shown.
    module->updateNewDate(newRecord(Fnd::Json("0")));
    driver->advance(5);
    EXPECT_EQ(countDown(*module), "60分钟");
    // A refill with a new end shows it at the next tick.
    module->updateNewDate(newRecord(Fnd::Json(endIn(50 * 60))));
    // The refill itself leaves the text alone. At the next tick 2999 s are left, which rounds up
    // to 50 minutes.
    EXPECT_EQ(countDown(*module), "60分钟");
    driver->advance(1);
    EXPECT_EQ(countDown(*module), "50分钟");
}

TEST_F(LimitTimeModule, TheTimerStopsWhenTheModuleGoesAway)
{
    auto module = show(CommendGameTypeView_3::makeWithGameNewData(newRecord(Fnd::Json(endIn(7200)))));
    // Weak pointers, so that the test does not keep alive what it wants to see go. The module has
    // two owners here, its superview and the local pointer, and both must let go before it can
    // expire.
    std::weak_ptr<CommendGameTypeView_3> weak = module;
    std::weak_ptr<Fnd::Timer> timer = module->timer();
    ASSERT_TRUE(timer.lock()->isValid());
    module->removeFromSuperview();
    module.reset();
    settle();
    EXPECT_TRUE(weak.expired()) << "the timer does not keep its module alive";
    EXPECT_TRUE(timer.expired()) << "and is taken off the run loop";
    // Time for three more ticks with the module gone: a timer still on the run loop would fire
    // here.
    driver->advance(3);
}

// The half-width and the full-width bracket both split the title, and the bracket stays with the
// tip. The tip ends before a second opening bracket: "低至1折(新游(首发)" gives the tip "(新游" and the
// rest is not shown.
TEST_F(LimitTimeModule, TitleAndTipSplitAtTheFirstBracket)
{
    struct Case {
        const char* title;
        const char* shownTitle;
        const char* tip;
    };
    const Case cases[] = {
        { "限时折扣(每日10点更新)", "限时折扣", "(每日10点更新)" },
        { "限时折扣（每日更新）", "限时折扣", "（每日更新）" },
        { "低至1折(新游(首发)", "低至1折", "(新游" },
        { "限时折扣", "限时折扣", "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.title);
        auto module = CommendGameTypeView_3::makeWithGameNewData(newRecord(Fnd::Json(endIn(7200)), test.title));
        EXPECT_EQ(module->m_commendLimitedTitle->text().utf8(), test.shownTitle);
        EXPECT_EQ(module->m_commendLimitedTitleTip->text().utf8(), test.tip);
        // The title line is a chain in which each part starts from the right edge of the one
        // before: accent line, tip, icon 2 further on, countdown another 5 on. A change in the
        // tip's width has to move both parts after it.
        EXPECT_DOUBLE_EQ(module->m_commendLimitedTitleTip->frame().minX(), module->exclusiveActLineView->frame().maxX());
        EXPECT_DOUBLE_EQ(module->willPlayIcon->frame().minX(), module->m_commendLimitedTitleTip->frame().maxX() + 2);
        EXPECT_DOUBLE_EQ(module->m_commendLimitedTime_1->frame().minX(), module->willPlayIcon->frame().maxX() + 5);
        EXPECT_EQ(module->form(), "new");
    }
    auto plain = CommendGameTypeView_3::makeWithGameNewData(newRecord(Fnd::Json(endIn(7200)), "限时折扣"));
    // An empty tip takes no width, so the icon moves up to 2 after the accent line.
    EXPECT_DOUBLE_EQ(plain->willPlayIcon->frame().minX(), plain->exclusiveActLineView->frame().maxX() + 2) << "no tip";
}

TEST_F(LimitTimeModule, OldFormReadsTheReplyDictionary)
{
    // The old form has no end time of its own. It takes flash_discount_endtime from the first
    // game, and 5400 s reads as 2小时. The dictionary holds no title either, so the standard title
    // stands with an empty tip.
    Fnd::Json items = Fnd::Json::array({ game(1, Fnd::Json::object({ { "flash_discount_endtime", endIn(90 * 60) } })), game(2) });
    auto module = show(CommendGameTypeView_3::makeWithGameData(Fnd::Json::object({ { "game_items", items },
        { "param", Fnd::Json::object({ { "game_list_id", "88" } }) } })));
    EXPECT_EQ(module->form(), "old");
    EXPECT_EQ(module->viewH, 180);
    EXPECT_EQ(ids(module->games()), (std::vector<std::string> { "101", "102" }));
    EXPECT_EQ(countDown(*module), "2小时") << "the first game's end";
    EXPECT_EQ(module->m_commendLimitedTitle->text().utf8(), "限时折扣");
    EXPECT_EQ(module->m_commendLimitedTitleTip->text().utf8(), "");

    // A new dictionary without games keeps the last text; the new form reads the record.
    module->updateDate(Fnd::Json::object({ { "game_items", Fnd::Json::array() } }));
    EXPECT_TRUE(module->games().empty());
    driver->advance(1);
    EXPECT_EQ(countDown(*module), "2小时");
    // The same module goes from the old form to the new one. Games, title and tip must then come
    // from the record, with nothing left of the emptied dictionary.
    module->updateNewDate(newRecord(Fnd::Json(endIn(50 * 60)), "秒杀(今日)", 3));
    EXPECT_EQ(module->form(), "new");
    EXPECT_EQ(module->games().size(), 3u);
    EXPECT_EQ(module->m_commendLimitedTitleTip->text().utf8(), "(今日)");

    // Without data the height is 0 in either form, so the module takes up no room.
    EXPECT_EQ(CommendGameTypeView_3::makeWithGameData(Fnd::Json::missing())->viewH, 0);
    EXPECT_EQ(CommendGameTypeView_3::makeWithGameNewData(nullptr)->viewH, 0);
}

TEST_F(LimitTimeModule, CardsShowTheFlashPriceBesideTheStruckDiscount)
{
    Fnd::Json list = Fnd::Json::array({ game(1, Fnd::Json::object({ { "is_flash", 1 }, { "flash_discount", "1.8" }, { "discount", "5.5" } })),
        game(2, Fnd::Json::object({ { "discount", "3" } })) });
    auto record = newRecord(Fnd::Json(endIn(7200)));
    // Swaps the four default games for these two before the module is built from the record.
    record->setList(list);
    auto module = show(CommendGameTypeView_3::makeWithGameNewData(record));
    auto cells = module->m_willPlayCollectView->visibleCells();
    ASSERT_EQ(cells.size(), 2u);
    auto flash = std::static_pointer_cast<CommendGameTypeView_3_cell>(cells[0]);
    auto plain = std::static_pointer_cast<CommendGameTypeView_3_cell>(cells[1]);
    // The width fits 3.65 cards, about 102.7 each, so a longer list shows part of a fourth card at
    // the edge.
    EXPECT_DOUBLE_EQ(flash->frame().width(), 375 / 3.65);
    EXPECT_EQ(flash->frame().minX(), 4);
    // In a flash card genreLab holds the flash price, set to the right, and discountLab the usual
    // discount with a line through it. A plain card has one price only, centred from the picture's
    // left edge, and hides the other two views.
    EXPECT_EQ(flash->genreLab->text().utf8(), "1.8折");
    EXPECT_EQ(flash->genreLab->textAlignment(), Gfx::TextAlignment::Right);
    EXPECT_EQ(flash->discountLab->text().utf8(), "5.5折");
    EXPECT_FALSE(flash->discountLineView->isHidden());
    EXPECT_EQ(plain->genreLab->text().utf8(), "3折");
    EXPECT_EQ(plain->genreLab->textAlignment(), Gfx::TextAlignment::Center);
    EXPECT_EQ(plain->genreLab->frame().minX(), plain->headImg->frame().minX());
    EXPECT_TRUE(plain->discountLab->isHidden());
    EXPECT_TRUE(plain->discountLineView->isHidden());

    // is_flash 1 alone gives the flash look; a card given another game follows it.
    const std::pair<int, bool> flags[] = { { 2, false }, { 1, true }, { 0, false }, { -1, false } };
    for (const auto& [value, isFlash] : flags) {
        SCOPED_TRACE(value);
        // flash_discount is filled in for each value, so a card that went by the price instead of
        // is_flash would still show 1.8折.
        flash->setGameModel(GameModel::modelWithDict(
            Fnd::Json::object({ { "gameid", "9" }, { "is_flash", value }, { "flash_discount", "1.8" }, { "discount", "5.5" } })));
        EXPECT_EQ(flash->genreLab->text().utf8(), isFlash ? "1.8折" : "5.5折");
        EXPECT_EQ(flash->genreLab->textAlignment(), isFlash ? Gfx::TextAlignment::Right : Gfx::TextAlignment::Center);
        EXPECT_EQ(flash->discountLab->isHidden(), !isFlash);
        EXPECT_EQ(flash->discountLineView->isHidden(), !isFlash);
    }

    ASSERT_TRUE(driver->tap(plain->m_tapBtn));
    EXPECT_EQ(host->opened, std::vector<std::string> { "102" });
    EXPECT_EQ(host->jumps, 0);

    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "limit-time-module.png"));
    // The accent line's place is taken from the view in window coordinates, so the pixel check
    // follows it wherever the module lies. At scale 1 the offsets 1 and 2 are pixels inside the
    // line.
    auto bar = module->exclusiveActLineView->convertRectTo(module->exclusiveActLineView->bounds(), nullptr);
    EXPECT_EQ(bitmap.rgba(static_cast<int>(bar.x() + 1), static_cast<int>(bar.y() + 2)), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 255 }));
}

TEST_F(LimitTimeModule, MoreLinkPushesTheDiscountZoneOfTheForm)
{
    // The link pushes onto a navigation stack, so the module needs a page inside a navigation
    // controller, here under a tab bar as root. show() is not used and no delegate is set: the
    // push does not go through the host.
    auto home = UI::ViewController::make();
    auto navigation = BaseNavVC::make(home);
    auto tabs = UI::TabBarController::make();
    tabs->setViewControllers({ navigation });
    setRoot(tabs);
    struct Case {
        std::shared_ptr<CommendGameTypeView_3> module;
        const char* id;
    };
    // The new form hands on discount_eid, the old one game_list_id. The 88 is a number in the
    // dictionary and must reach the zone as text.
    const Case cases[] = {
        { CommendGameTypeView_3::makeWithGameNewData(newRecord(Fnd::Json(endIn(60)))), "31" },
        { CommendGameTypeView_3::makeWithGameData(Fnd::Json::object({ { "game_items", games(2) },
              { "param", Fnd::Json::object({ { "game_list_id", 88 } }) } })), "88" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.id);
        test.module->setFrame({ 0, 120, 375, test.module->viewH });
        home->view()->addSubview(test.module);
        settle();
        ASSERT_TRUE(driver->tap(test.module->m_moreBtn));
        settle();
        auto zone = std::dynamic_pointer_cast<GameCollectDiscountZoneVC>(navigation->viewControllers().back());
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->game_list_id.utf8(), test.id);
        // The home page must be back on top before the next case, whose module is added to that
        // page and tapped there.
        navigation->popViewController(false);
        settle();
        test.module->removeFromSuperview();
    }
}

}
