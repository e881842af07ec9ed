/*
 * Checks the discount-zone page: its count-down, what it builds from the reply, and its rows of
 * games. open() writes the end time into the sandbox database, pushes the page and waits for the
 * reply, so changes to the data must come before it. settle() leaves the clock alone here, and
 * tests move time by advancing the run loop, which makes texts at exact second boundaries
 * predictable. close() returns to the first tab's screen, so that the next case starts from there.
 */
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseVC.h"
#include "discover/GameCollectDiscountZoneCell.h"
#include "discover/GameCollectDiscountZoneVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "sandbox/Database.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fnd::Json;
using Value = Sandbox::Database::Value;

class DiscountZone : public ChannelPagesTests::ChannelPagesFixture {
protected:
    DiscountZone() { show(BaseVC::make()); }

    // Transfers end; the clock stays where the test put it (no animation runs it on).
    void settle() { ChannelFrameTests::ChannelFrameFixture::settle(); }

    // The zone of list 1 pushed over the first tab's screen, its end `endsIn` seconds after the
    // sandbox's now (the client's wall clock).
    std::shared_ptr<GameCollectDiscountZoneVC> open(const Value& endsIn, const Value& endtime = nullptr)
    {
        // Both columns are written each time, so nothing is left of an earlier case. With ends_in
        // null, endtime decides.
        sql("UPDATE extend_lists SET ends_in = ?, endtime = ? WHERE eid = 1", { endsIn, endtime });
        auto page = GameCollectDiscountZoneVC::make();
        page->setGame_list_id("1");
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    void close()
    {
        navigation->popToRootViewController(false);
        settle();
    }
    static std::string countDown(const GameCollectDiscountZoneVC& page)
    {
        // A page without the label gets a text of its own, so that a missing count-down is not
        // taken for an empty one.
        return page.m_commendLimitedTime_1 ? page.m_commendLimitedTime_1->text().utf8() : "(no banner)";
    }
    std::shared_ptr<GameCollectDiscountZoneCell> row(const GameCollectDiscountZoneVC& page, std::int64_t index)
    {
        return std::dynamic_pointer_cast<GameCollectDiscountZoneCell>(page.gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(index, 0)));
    }
};

TEST_F(DiscountZone, TheCountDownShowsDaysAndHoursRoundedUpChosenRoundedDown)
{
    // The unit is chosen by the whole units left, and its number is then rounded up. 90061 is a
    // day plus 3661 seconds, a little over an hour, shown as 2 hours. 86401 leaves one second
    // after the day, less than an hour, so the hours are dropped. 3599 is also less than an hour
    // and becomes 60 minutes rather than 1 hour.
    const struct {
        std::int64_t endsIn;
        const char* shown;
    } cases[] = {
        { 90061, "1天2小时" }, { 90000, "1天1小时" }, { 86401, "1天" }, { 3601, "2小时" }, { 3600, "1小时" },
        { 3599, "60分钟" }, { 1, "1分钟" }, { 0, "已过期" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endsIn);
        auto page = open(c.endsIn);
        EXPECT_EQ(countDown(*page), c.shown);
        close();
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(DiscountZone, EachSecondOfTheVirtualClockTicksTheTextDown)
{
    auto page = open(3601);
    EXPECT_EQ(countDown(*page), "2小时");
    // From 3601 to exactly 3600 seconds, where rounding up no longer adds an hour.
    Fnd::RunLoop::main().advance(1);
    EXPECT_EQ(countDown(*page), "1小时");
    close();

    // 61 seconds round up to 2 minutes, one second later 60 are exactly 1 minute, and the last 60
    // run the count-down to zero.
    page = open(61);
    EXPECT_EQ(countDown(*page), "2分钟");
    Fnd::RunLoop::main().advance(1);
    EXPECT_EQ(countDown(*page), "1分钟");
    Fnd::RunLoop::main().advance(60);
    EXPECT_EQ(countDown(*page), "已过期");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(DiscountZone, APoppedPageIsReleasedAndItsTimerStops)
{
    auto page = open(3601);
    std::weak_ptr<GameCollectDiscountZoneVC> weakPage = page;
    // Held weakly so that the test does not keep the timer alive. The label is held strongly,
    // since its text is read after the page is gone.
    std::weak_ptr<Fnd::Timer> timer = page->m_timer;
    auto label = page->m_commendLimitedTime_1;
    ASSERT_TRUE(timer.lock() && timer.lock()->isValid());
    // Dropped before the pop; otherwise this reference would keep the page alive and nothing would
    // be released.
    page.reset();
    close();
    EXPECT_TRUE(weakPage.expired());
    EXPECT_TRUE(timer.expired()) << "the released page's timer left the run loop at once";
    // Had the timer kept running, 3599 seconds would be left and the label would read 60分钟.
    Fnd::RunLoop::main().advance(2);
    EXPECT_EQ(label->text().utf8(), "2小时");
    TestSupport::expectRealFlow(peer.server);
}

// An end missing, empty or below 1000 leaves "0" for good; one already past reads "已过期" at once.
TEST_F(DiscountZone, AnEndTimeMissingEmptyOrSmallShowsZeroForGood)
{
    // The limit of 1000 takes precedence over expiry: 999 lies in the past too and yet shows 0,
    // while 1709251200 is above the limit and reads as expired.
    const struct {
        const char* name;
        Value endtime;
        const char* shown;
    } cases[] = {
        { "missing", nullptr, "0" },
        { "empty", std::string(""), "0" },
        { "below 1000", std::string("999"), "0" },
        { "not a number", std::string("soon"), "0" },
        { "past", std::string("1709251200"), "已过期" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open(nullptr, c.endtime);
        EXPECT_EQ(countDown(*page), c.shown);
        Fnd::RunLoop::main().advance(2);
        EXPECT_EQ(countDown(*page), c.shown);
        close();
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(DiscountZone, AListWithoutGamesBuildsNothingAndARefusalToasts)
{
    // Deleted before the page asks for its list. The end time is valid, so it is the lack of games
    // that leaves out the table, desView and the timer.
    sql("DELETE FROM extend_list_games WHERE eid = 1");
    auto page = open(90061);
    EXPECT_FALSE(page->gameTable);
    EXPECT_FALSE(page->desView);
    EXPECT_FALSE(page->m_timer);
    close();

    // Made by hand because open() asks for list 1.
    auto unknown = GameCollectDiscountZoneVC::make();
    unknown->setGame_list_id("404");
    navigation->pushViewController(unknown, false);
    settle();
    EXPECT_FALSE(unknown->gameTable);
    EXPECT_EQ(TestSupport::toastTexts(*window), (std::vector<std::string> { "活动不存在" }));
    TestSupport::expectRealFlow(peer.server);
}

// Nothing is built before the reply, nor after a failed one; the reply builds the list and the
// count-down.
TEST_F(DiscountZone, NothingIsBuiltBeforeTheReplyOrAfterAFailure)
{
    // Set here instead of through open(), which would wait for the reply before the page could be
    // looked at.
    sql("UPDATE extend_lists SET ends_in = 90061 WHERE eid = 1");
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(peer.server, "get_extend_game_list", reply);
        auto page = GameCollectDiscountZoneVC::make();
        page->setGame_list_id("1");
        navigation->pushViewController(page, false);
        // A held transfer does not end by itself, so the test waits for the request to arrive at
        // the server instead of settling.
        if (reply.isHeld())
            ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
        else
            settle();
        EXPECT_FALSE(page->gameTable);
        EXPECT_FALSE(page->m_timer);
        EXPECT_EQ(countDown(*page), "(no banner)");
        if (reply.isHeld()) {
            peer.server.releaseHeld();
            settle();
            EXPECT_TRUE(page->gameTable);
            EXPECT_EQ(countDown(*page), "1天2小时");
        } else {
            EXPECT_EQ(TestSupport::toastTexts(*window), (std::vector<std::string> { "网络连接失败，请检查您的网络" }));
        }
        close();
    }
}

TEST_F(DiscountZone, RowsShowBothDiscountsAndUpToThreeChipsAndOpenTheirGame)
{
    // 201: two labels and a first label, with a size; 202: two labels, no first label; 203: five labels.
    sql(R"(UPDATE games SET game_labels = '[{"label_name":"0.1折","bgcolor":"#FF5543"},{"label_name":"射击","bgcolor":"#288DFF"}]',
           first_label = '{"label_name":"热门","bgcolor":"#FF9500"}', client_size = '788.0' WHERE gameid = 201)");
    // This stores the JSON text null, not an SQL NULL.
    sql(R"(UPDATE games SET first_label = 'null' WHERE gameid = 202)");
    sql(R"(UPDATE games SET first_label = 'null', game_labels = '[{"label_name":"a","bgcolor":"#111111"},{"label_name":"b","bgcolor":"#222222"},
           {"label_name":"c","bgcolor":"#333333"},{"label_name":"d","bgcolor":"#444444"},{"label_name":"e","bgcolor":"#555555"}]' WHERE gameid = 203)");
    auto page = open(90061);
    ASSERT_EQ(page->gameAry.size(), 5u);
    auto chips = [](GameCollectDiscountZoneCell& cell) {
        std::vector<std::string> shown;
        // Chips are found by tag, from 1 to chipSlots. A slot that is absent or hidden is left
        // out, so the result is what the user sees, in slot order.
        for (int tag = 1; tag <= GameCollectDiscountZoneCell::chipSlots; ++tag) {
            auto chip = std::dynamic_pointer_cast<UI::Label>(cell.bgView->viewWithTag(tag));
            if (chip && !chip->isHidden())
                shown.push_back(chip->text().utf8());
        }
        return shown;
    };

    auto first = row(*page, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->discountLab->text().utf8(), "0.1折") << "the list's own price";
    EXPECT_EQ(first->discountLabOld->text().utf8(), "1折");
    EXPECT_EQ(first->typeLab->text().utf8(), "788.0M");
    // The two game_labels come first, and first_label takes the slot after them.
    EXPECT_EQ(chips(*first), (std::vector<std::string> { "0.1折", "射击", "热门" }));
    auto firstChip = first->bgView->viewWithTag(1);
    // The first chip is placed from the right edge of typeLab, so its position follows that
    // label's frame.
    EXPECT_DOUBLE_EQ(firstChip->frame().x(), first->typeLab->frame().maxX() + 2);

    auto second = row(*page, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->typeLab->text().utf8(), "仙侠 角色扮演") << "two labels show the genre";
    EXPECT_EQ(chips(*second).size(), 2u);

    auto third = row(*page, 2);
    ASSERT_TRUE(third);
    // Five labels are given; d and e find no slot.
    EXPECT_EQ(chips(*third), (std::vector<std::string> { "a", "b", "c" }));

    // The row's button leads to the detail page, and 203 is the game of the third row.
    ASSERT_TRUE(driver->tap(third->downBtn));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "203");
    TestSupport::expectRealFlow(peer.server);
}

}
