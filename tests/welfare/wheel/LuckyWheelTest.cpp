/*
 * Drives the lucky wheel page by taps against the sandbox server and checks what it sends, shows
 * and leaves in the database. A usual draw sets the points, queues a prize, opens the page, taps
 * the pointer and lets five seconds pass, after which the spin is over and the result pop-up is
 * up. The pop-up has to be closed before the next draw. Points exist both in the server's users
 * table and in the app's own user data, so the two must be kept in step. Tests that need a reply
 * the server would not give put in a ready-made one instead.
 */
#include "tests/welfare/wheel/WheelFixture.h"

#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/actions/LotteryActions.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "welfare/IntegralTurntableVC.h"
#include "welfare/WinningRecordVC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace WheelTests {
namespace {

constexpr double pi = std::numbers::pi;
const std::string noIntegralText = "请前往\nAPP首页-任务中心参与任务获得";

// Rounds an expected angle to single precision, which is how the spin's end points are held.
// Without it the exact comparisons with values such as -pi / 8 would fail on the last digits of
// the double.
double single(double value) { return static_cast<double>(static_cast<float>(value)); }

// A value of another kind becomes NaN, which equals nothing, so the comparison fails with a
// readable message instead of std::get throwing.
double valueOf(const UI::AnimationValue& value) { return std::holds_alternative<double>(value) ? std::get<double>(value) : NAN; }

// Matches whole strings, not parts of them, so a prize has to be given with its amount and unit,
// and a line break in an expected text counts.
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Keeps the order of the server's log, so a test can check that the draw goes out before the
// refresh of the user.
std::vector<std::string> actionsSent(const Sandbox::Server& server)
{
    std::vector<std::string> actions;
    for (const auto& request : server.requests())
        actions.push_back(request.action());
    return actions;
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class LuckyWheelTest : public WheelFixture { };

// A draw costs 10 points. With 9 the page itself refuses and shows where to earn more, without
// asking the server; with exactly 10 it draws and the balance ends at 0.
TEST_F(LuckyWheelTest, NinePointsShowTheNoIntegralPopUpAndSendNothingTenDraw)
{
    setPoints(9);
    auto page = openWheel();
    // Drops what opening the page has sent, so that the counts below cover the taps alone.
    server.clearRequests();
    tapPointer(*page);
    EXPECT_TRUE(requests("community_lottery_do").empty());
    EXPECT_TRUE(contains(popUpTexts(*page), noIntegralText));
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();
    EXPECT_EQ(page->recordPopBgView(), nullptr);

    sql("UPDATE users SET integral = 10 WHERE uid = 10001");
    // The app's copy has to change along with the table: the page judged the 9 points without a
    // request, so raising the server's figure alone would not let the tap through.
    TempData::getuserdata()->integral = 10;
    tapPointer(*page);
    EXPECT_EQ(requests("community_lottery_do").size(), 1u);
    EXPECT_NE(page->turntableImg()->layer().animationForKey("rotate-layer"), nullptr);
    EXPECT_EQ(page->userPointLabel()->text().utf8(), "剩余积分：0");
    EXPECT_EQ(sandboxPoints(), 0);
    TestSupport::expectRealFlow(server);
}

// The wheel, its ribbon and the user's box stand on the page's middle line.
TEST_F(LuckyWheelTest, TheArtworkIsCentred)
{
    auto page = openWheel();
    const double middle = UI::Screen::main().width() / 2;
    for (const char* name : { "IntegralTurntable_2", "IntegralTurntable_3" }) {
        SCOPED_TRACE(name);
        auto image = UI::Image::named(name);
        // The page offers no accessor for these two pictures here, so they are found by the image
        // they show. Exactly one match is required, since the frame check below would otherwise
        // look at an arbitrary one.
        auto found = driver->findAll([&](UI::View& view) {
            auto* shown = dynamic_cast<UI::ImageView*>(&view);
            return shown && shown->image() == image;
        }, false);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NEAR(found[0]->frame().midX(), middle, 1e-9);
    }
    EXPECT_NEAR(page->turntableImg()->frame().midX(), middle, 1e-9);
}

// Two draws in a row on one page. The first pins the request order, the spin and the prize; the
// second shows that the wheel goes on from where it stopped and that taps during a waiting request
// are ignored. The prize records are read at the end.
TEST_F(LuckyWheelTest, SeededCouponSpinsToSectorOneThenSectorEightFromThere)
{
    setPoints(30);
    // Fixes the outcome of the next draw, which must be done before the tap because the server
    // settles the prize when the request arrives.
    Sandbox::LotteryActions::queueDraw(server, uid, 1);
    auto page = openWheel();
    auto& wheel = page->turntableImg()->layer();
    server.clearRequests();
    tapPointer(*page);

    EXPECT_EQ(actionsSent(server), (std::vector<std::string> { "community_lottery_do", "get_userinfo" }));
    auto spin = wheel.animationForKey("rotate-layer");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->keyPath, "transform.rotation.z");
    EXPECT_EQ(spin->duration, 5);
    EXPECT_EQ(spin->curve, UI::AnimationCurve::EaseInOut);
    EXPECT_EQ(valueOf(spin->fromValue), 0.0);
    // Sector n rests at -(2n - 1) * pi / 8, the middle of one of eight sectors pi / 4 wide, so
    // sector 1 is at -pi / 8. The added 20 * pi are ten full turns, which do not change where the
    // wheel stops.
    EXPECT_EQ(valueOf(spin->toValue), single(-pi / 8 + 20 * pi));
    EXPECT_EQ(page->userPointLabel()->text().utf8(), "剩余积分：20") << "the refresh returns while the wheel turns";
    // The rest transform is set when the spin starts.
    EXPECT_NEAR(page->turntableImg()->transform().b, std::sin(-pi / 8), 1e-9);
    EXPECT_EQ(page->recordPopBgView(), nullptr);

    // Taps while the wheel turns send nothing.
    server.clearRequests();
    tapPointer(*page);
    driver->advance(2.5);
    tapPointer(*page);
    EXPECT_TRUE(requests("community_lottery_do").empty());

    driver->advance(2.25);
    settle();
    EXPECT_EQ(wheel.animationForKey("rotate-layer"), nullptr);
    // The page remembers the sector it stopped on; the next spin takes its starting angle from it.
    EXPECT_EQ(page->m_reward_id_old(), "1");
    auto texts = popUpTexts(*page);
    EXPECT_TRUE(contains(texts, "20元代金券"));
    EXPECT_TRUE(contains(texts, "请前往【我的礼券】中查看"));
    EXPECT_TRUE(contains(texts, "我知道啦"));

    // The voucher is the user's, from the wheel, for its valid days.
    std::vector<Sandbox::Database::Row> claims;
    // The rows are copied out of the callback, so the checks can run after the database has been
    // handed back.
    server.withDatabase([&](Sandbox::Database& database) {
        claims = database.query("SELECT * FROM voucher_claims WHERE uid = ? AND source = 'lottery'", { uid });
    });
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(Sandbox::Database::text(claims[0], "coupon_id"), "2501");
    EXPECT_EQ(std::stoll(Sandbox::Database::text(claims[0], "expires")) - std::stoll(Sandbox::Database::text(claims[0], "claimed")),
        7 * 86400);
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();

    // The second draw starts where the first stopped and rests with sector 8 at the top.
    Sandbox::LotteryActions::queueDraw(server, uid, 8);
    // Keeps the answer back so that the second tap falls between request and reply. The wheel is
    // not turning yet at that point, so this covers a different wait from the taps during the
    // first spin.
    TestSupport::putReply(server, "community_lottery_do", TestSupport::ReplyKind::Held);
    driver->advance(0.25);
    ASSERT_TRUE(driver->tap(page->turntableBtn()));
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    // The busy indicator covers the screen meanwhile; a tap that reached the pointer all the same:
    driver->advance(0.25);
    page->turntableBtn()->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    server.releaseHeld();
    settle();
    // The log was last cleared during the first spin, so the one request is that of the second
    // draw and the extra tap has added none.
    EXPECT_EQ(requests("community_lottery_do").size(), 1u);
    spin = wheel.animationForKey("rotate-layer");
    ASSERT_NE(spin, nullptr);
    // The spin starts at sector 1 and not at 0. From -pi / 8 to -15 * pi / 8 + 20 * pi is 18.25 *
    // pi, a little over nine turns.
    EXPECT_EQ(valueOf(spin->fromValue), single(-pi / 8));
    EXPECT_EQ(valueOf(spin->toValue), single(-15 * pi / 8 + 20 * pi));
    driver->advance(5);
    settle();
    const auto rest = page->turntableImg()->transform();
    // Cosine and sine are checked together because either of them alone would also fit a second
    // angle.
    EXPECT_NEAR(rest.a, std::cos(-15 * pi / 8), 1e-9);
    EXPECT_NEAR(rest.b, std::sin(-15 * pi / 8), 1e-9);
    EXPECT_EQ(page->m_reward_id_old(), "8");
    EXPECT_TRUE(contains(popUpTexts(*page), "50积分"));
    EXPECT_EQ(page->userPointLabel()->text().utf8(), "剩余积分：60") << "20 less 10 for the draw, 50 won";
    EXPECT_EQ(sandboxPoints(), 60);
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();

    // The prizes are in the prize records, newest first.
    ASSERT_TRUE(driver->tapText("中奖记录"));
    settle();
    auto records = std::dynamic_pointer_cast<WinningRecordVC>(navigation->topViewController());
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->recordAry().size(), 2u);
    EXPECT_TRUE(driver->viewWithText("50积分"));
    EXPECT_TRUE(driver->viewWithText("20元代金券"));
    EXPECT_TRUE(driver->viewWithText("2024-03-01 12:00:00"));
    // The two times come from the test clock, five seconds apart, so changing the advances between
    // the draws can change this one.
    EXPECT_TRUE(driver->viewWithText("2024-03-01 12:00:05"));
    EXPECT_FALSE(driver->viewWithText("没有抽奖记录"));
    TestSupport::expectRealFlow(server);
}

// After a server error there is neither a spin nor a pop-up, and the page must take the next tap.
// The error reply covers a single request, so the second tap gets a normal answer and the wheel
// turns.
TEST_F(LuckyWheelTest, AFailedDrawRequestLeavesThePointerActive)
{
    setPoints(30);
    auto page = openWheel();
    TestSupport::putReply(server, "community_lottery_do", TestSupport::ReplyKind::ServerError);
    tapPointer(*page);
    EXPECT_EQ(page->turntableImg()->layer().animationForKey("rotate-layer"), nullptr);
    EXPECT_EQ(page->recordPopBgView(), nullptr);
    tapPointer(*page);
    EXPECT_EQ(requests("community_lottery_do").size(), 2u);
    EXPECT_NE(page->turntableImg()->layer().animationForKey("rotate-layer"), nullptr);
    TestSupport::expectRealFlow(server);
}

// The limit of ten draws a day is kept by the server, so a request does go out. The refusal comes
// back as a pop-up, the wheel stands still and no points are taken.
TEST_F(LuckyWheelTest, ADayOfDrawsUsedUpShowsNoNumberWithoutSpinning)
{
    setPoints(100);
    Sandbox::LotteryActions::useUpToday(server, uid, 10);
    auto page = openWheel();
    server.clearRequests();
    tapPointer(*page);
    EXPECT_EQ(requests("community_lottery_do").size(), 1u);
    // No points have changed, so the page does not ask for the user's balance again.
    EXPECT_TRUE(requests("get_userinfo").empty());
    EXPECT_EQ(page->turntableImg()->layer().animationForKey("rotate-layer"), nullptr);
    EXPECT_TRUE(contains(popUpTexts(*page), "今日抽奖已结束请明日再来"));
    EXPECT_EQ(sandboxPoints(), 100);
    EXPECT_EQ(page->userPointLabel()->text().utf8(), "剩余积分：100");
    TestSupport::expectRealFlow(server);
}

TEST_F(LuckyWheelTest, AMemberHasAnEleventhDrawAndTheDayTurnsAtMidnight)
{
    setPoints(100);
    // The end time lies years after the test clock, so the membership is running for the whole
    // test. The row goes in before the first tap, since the server needs it to allow the eleventh
    // draw.
    sql("INSERT INTO vip_members (uid, endtime, endtime_vip) VALUES (10001, 1893456000, 1893456000)");
    Sandbox::LotteryActions::useUpToday(server, uid, 10);
    auto page = openWheel();
    tapPointer(*page);
    EXPECT_NE(page->turntableImg()->layer().animationForKey("rotate-layer"), nullptr) << "the member's eleventh draw";
    driver->advance(5);
    settle();
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();
    tapPointer(*page);
    EXPECT_TRUE(contains(popUpTexts(*page), "今日抽奖已结束请明日再来")) << "a twelfth draw";
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();

    // Past midnight (UTC+8): a new day.
    auto& clock = Fnd::RunLoop::main().clock();
    // The clock stands shortly after noon, so twelve hours more are just past midnight. Setting
    // the wall time changes the date without driving the page through half a day.
    clock.setWallTime(clock.wallTime() + 12 * 3600);
    tapPointer(*page);
    EXPECT_NE(page->turntableImg()->layer().animationForKey("rotate-layer"), nullptr);
    TestSupport::expectRealFlow(server);
}

// A membership prize starts a membership for a user without one (from now, of the plain
// kind) and lengthens a running one.
TEST_F(LuckyWheelTest, AMembershipPrizeAddsItsDaysToTheMembership)
{
    setPoints(30);
    Sandbox::LotteryActions::queueDraw(server, uid, 4);
    // One queued prize is used up by each draw, so two entries are needed for two draws of sector
    // 4.
    Sandbox::LotteryActions::queueDraw(server, uid, 4);
    auto page = openWheel();
    // Reads the table afresh on every call, because the row is compared before and after the
    // second prize.
    auto membership = [&] {
        std::vector<Sandbox::Database::Row> rows;
        server.withDatabase([&](Sandbox::Database& database) {
            rows = database.query("SELECT endtime, endtime_vip FROM vip_members WHERE uid = ?", { uid });
        });
        return rows;
    };
    tapPointer(*page);
    // Taken right after the tap, with no time driven in between, so it is the second in which the
    // server granted the membership.
    const std::int64_t drawn = Fnd::RunLoop::main().clock().wallSeconds();
    auto rows = membership();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::stoll(Sandbox::Database::text(rows[0], "endtime")), drawn + 7 * 86400);
    EXPECT_EQ(std::stoll(Sandbox::Database::text(rows[0], "endtime_vip")), drawn + 7 * 86400);
    driver->advance(5);
    settle();
    EXPECT_TRUE(contains(popUpTexts(*page), "7天plus会员"));
    ASSERT_TRUE(driver->tapText("我知道啦"));
    settle();
    tapPointer(*page);
    rows = membership();
    // Still one row: the second prize changes the running membership instead of adding another.
    ASSERT_EQ(rows.size(), 1u);
    // The days are added to the old end and not to the current time. The first end is drawn + 7
    // days and the second drawn + 14 days, however many seconds the first spin took.
    EXPECT_EQ(std::stoll(Sandbox::Database::text(rows[0], "endtime")), drawn + 14 * 86400);
    EXPECT_EQ(sandboxPoints(), 10);
    TestSupport::expectRealFlow(server);
}

// The result pop-up by type, through answered draws: prizes with their amount, the other rows
// with their texts, a type of no row with the panel and its button alone, and nothing for an
// empty or "(null)" type.
TEST_F(LuckyWheelTest, ResultPopUpsByType)
{
    // The texts are compared as a complete list in order, so one text too many fails as well. An
    // empty list means that no pop-up view may exist.
    struct Case {
        const char* type;
        std::vector<std::string> texts; // empty: no pop-up at all
    };
    const Case cases[] = {
        { "integral", { "我知道啦", "5积分", "请前往【积分商城】中查看" } },
        { "vip", { "我知道啦", "5天plus会员" } },
        { "thanks", { "我知道啦", "可惜，差点就中奖了 再试一次吧" } },
        { "unknown", { "我知道啦" } },
        { "", {} },
        { "(null)", {} },
    };
    // Six draws at 10 points need 60 at the most, so the page does not turn any of them down for
    // lack of points.
    setPoints(100);
    auto page = openWheel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is spliced into a fixed reply, so the amount 5 is there in all the cases and
        // the type alone decides whether it is shown. The sector stays 3 throughout.
        answer("community_lottery_do",
            std::string(R"({"state":"ok","msg":"","data":{"reward_id":3,"amount":"5","coupon_id":0,"type":")") + c.type + "\"}}");
        tapPointer(*page);
        driver->advance(5);
        settle();
        EXPECT_EQ(popUpTexts(*page), c.texts);
        EXPECT_EQ(page->recordPopBgView() != nullptr, !c.texts.empty());
        if (page->recordPopBgView()) {
            // The pop-up hangs on the navigation controller's view and not on the page's own.
            EXPECT_EQ(page->recordPopBgView()->superview(), navigation->view());
            ASSERT_TRUE(driver->tapText("我知道啦"));
            settle();
        }
        // Closing must clear the page's pointer; otherwise the cases with no pop-up would find the
        // one before them.
        EXPECT_EQ(page->recordPopBgView(), nullptr);
    }
    TestSupport::expectRealFlow(server);
}

// The prize's amount is drawn large and its unit small.
TEST_F(LuckyWheelTest, ThePrizeUnitIsSmallerThanItsAmount)
{
    setPoints(30);
    Sandbox::LotteryActions::queueDraw(server, uid, 1);
    auto page = openWheel();
    tapPointer(*page);
    driver->advance(5);
    settle();
    auto shown = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("20元代金券"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->attributedText());
    const auto& text = *shown->attributedText();
    // Sizes are given for a screen 375 wide and grow with the width, so 80 stays 80 at 375 and
    // would be 160 at 750.
    EXPECT_EQ(shown->font().size, 80 * UI::Screen::main().width() / 375);
    EXPECT_FALSE(text.attributesAt(0).font.has_value()) << "the amount keeps the label's bold 80";
    // In 20元代金券 the characters 0 and 1 are the amount and the unit starts at 2. The first carries
    // no font of its own and takes the label's, while the unit has a font set on its range.
    ASSERT_TRUE(text.attributesAt(2).font.has_value());
    EXPECT_EQ(text.attributesAt(2).font->size, 20 * UI::Screen::main().width() / 375);
    EXPECT_EQ(text.attributesAt(2).font->weight, Gfx::Font::Weight::Bold);
    TestSupport::expectRealFlow(server);
}

// The page is popped while the wheel still turns. The test keeps its own pointer to it, so the end
// of the spin reaches a page that is alive but off the stack, and that page must not put a pop-up
// on the navigation view.
TEST_F(LuckyWheelTest, NoPopUpOnceThePageLeftItsStackAndTheTickerStops)
{
    setPoints(30);
    auto page = openWheel();
    ASSERT_TRUE(page->actTimer()) << "the sample winners run the ticker";
    tapPointer(*page);
    navigation->popViewController(false);
    settle();
    EXPECT_FALSE(page->actTimer()) << "popped, the page stops its ticker";
    // Lets the full length of the spin go by, so that the missing pop-up is not simply one that is
    // still to come.
    driver->advance(5);
    settle();
    EXPECT_EQ(page->recordPopBgView(), nullptr);
    EXPECT_FALSE(driver->viewWithText("我知道啦"));
    TestSupport::expectRealFlow(server);
}

// The ticker: a list of two or more flips every 3.3 s in list order, one record stands still,
// no list (or not a list) hides it.
TEST_F(LuckyWheelTest, WinnersTicker)
{
    // Open JSON that ends where the list belongs. The helper below adds the list as raw text and
    // the two closing braces, so a string or an object can be sent in its place.
    const std::string head = R"({"state":"ok","msg":"","data":{"lottery_pic":"","user_blance":5,"record_list":)";
    auto pageWith = [&](const std::string& list) {
        answer("community_lottery_page", head + list + "}}");
        auto page = openWheel();
        return page;
    };
    // Two lines take turns, and the one resting at the top of the pill, y = 0, is the one being
    // read. Neither is there during a flip, hence the empty string.
    auto shownLine = [](const IntegralTurntableVC& page) {
        for (int line : { 1, 2 }) {
            if (page.otherUserLine(line)->frame().y() == 0)
                return page.otherUserLabel(line)->text().utf8();
        }
        return std::string();
    };
    {
        auto page = pageWith(R"([{"user_nickname":"a**","remarks":"5积分"},{"user_nickname":"b**","remarks":"20积分"},)"
                             R"({"user_nickname":"c**","remarks":"7天PLUS会员"}])");
        EXPECT_EQ(shownLine(*page), "恭喜a**抽中5积分");
        std::vector<std::string> seen;
        for (int flip = 0; flip < 4; ++flip) {
            driver->advance(IntegralTurntableVC::tickerInterval);
            // Gives the flip time to land before the line is read. The extra quarters add up to
            // one second over four rounds, less than an interval, so they do not bring in a fifth
            // flip.
            driver->advance(0.25);
            settle();
            seen.push_back(shownLine(*page));
        }
        // Four flips over three records show the wrap: after c** the list starts again with a**
        // and goes on to b**.
        EXPECT_EQ(seen, (std::vector<std::string> { "恭喜b**抽中20积分", "恭喜c**抽中7天PLUS会员", "恭喜a**抽中5积分", "恭喜b**抽中20积分" }));
        navigation->popViewController(false);
        settle();
    }
    {
        auto page = pageWith(R"([{"user_nickname":"a**","remarks":"5积分"}])");
        EXPECT_FALSE(page->actTimer());
        // Two intervals would have flipped a running ticker twice; a single record has to stay
        // where it is and remain visible.
        driver->advance(IntegralTurntableVC::tickerInterval * 2);
        EXPECT_EQ(shownLine(*page), "恭喜a**抽中5积分");
        EXPECT_FALSE(page->otherUserView()->isHidden());
        navigation->popViewController(false);
        settle();
    }
    for (const char* list : { "[]", "\"\"", "{}" }) {
        SCOPED_TRACE(list);
        auto page = pageWith(list);
        EXPECT_TRUE(page->otherUserView()->isHidden());
        EXPECT_FALSE(page->actTimer());
        // Takes the page off the stack so that the next reply is met by a newly opened page.
        navigation->popViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// Half way through a flip the outgoing line slides out of the top of the rounded pill: none of
// it is drawn outside the pill.
// Half way through a flip the outgoing line has slid half out of the top of the rounded pill:
// outside the pill the page looks as it does without the ticker's lines.
TEST_F(LuckyWheelTest, TheOutgoingWinnerStaysInsideThePill)
{
    auto page = openWheel();
    ASSERT_TRUE(page->actTimer());
    const UI::View& pill = *page->otherUserView();
    // Turns the pill's bounds into window coordinates, because the pixels compared below come from
    // a picture of the whole window.
    const Gfx::Rect frame = pill.convertRectTo(pill.bounds(), nullptr);
    const double scale = UI::Screen::main().scale();
    const double radius = pill.layer().cornerRadius();
    // Whether a pixel's centre lies within the pill's rounded rectangle grown by a pixel (its
    // antialiased edge).
    auto withinPill = [&](int x, int y) {
        // Pixels become points by their centre: at scale 2, pixel 10 lies at 5.25.
        const double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
        // Finds the nearest point of the rectangle inset by the radius; a pixel is inside when it
        // is no further than the radius from it, which covers straight edges and round corners
        // alike. std::clamp needs its bounds in order, so the radius may not exceed half the
        // pill's width or height.
        const double cx = std::clamp(px, frame.minX() + radius, frame.maxX() - radius);
        const double cy = std::clamp(py, frame.minY() + radius, frame.maxY() - radius);
        return std::hypot(px - cx, py - cy) <= radius + 1 / scale;
    };
    driver->advance(IntegralTurntableVC::tickerInterval);
    // Half of the quarter second a flip takes, counted from the moment the ticker fires.
    driver->advance(0.125);
    // The presentation frame tells where the line is in the middle of the animation. Half the
    // pill's height above the top means that half of the line would stick out if it were not
    // clipped.
    const Gfx::Rect outgoing = page->otherUserLine(1)->layer().presentationFrame();
    ASSERT_NEAR(outgoing.minY(), -frame.height() / 2, 0.5) << "half way up";
    auto shown = UI::ScreenRenderer::render(*window, scale);
    for (int line : { 1, 2 })
        page->otherUserLine(line)->setHidden(true);
    // No time passes between the two pictures, so the rest of the page is the same in both and any
    // difference comes from the ticker's lines.
    auto bare = UI::ScreenRenderer::render(*window, scale);
    for (int line : { 1, 2 })
        page->otherUserLine(line)->setHidden(false);

    int outside = 0;
    int inside = 0;
    // Looks one pill height above and below and two pixels to either side, enough to catch the
    // line that slides out upwards and the one that comes in.
    for (int y = static_cast<int>((frame.minY() - frame.height()) * scale); y < static_cast<int>((frame.maxY() + frame.height()) * scale); ++y) {
        for (int x = static_cast<int>(frame.minX() * scale) - 2; x < static_cast<int>(frame.maxX() * scale) + 2; ++x) {
            auto a = shown.rgba(x, y);
            auto b = bare.rgba(x, y);
            const bool differs = a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            (withinPill(x, y) ? inside : outside) += differs ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels of the ticker's lines outside the pill";
    // Without this, lines that are not drawn at all would pass the check above.
    EXPECT_GT(inside, 0) << "the lines show inside it";
    driver->advance(0.125);
    settle();
    TestSupport::expectRealFlow(server);
}

// When the server refuses the page, its message appears as a toast and the controls are not built
// at all. The pointer button and the scroll view stay null, so nothing may be tapped here.
TEST_F(LuckyWheelTest, ARefusedPageStaysBare)
{
    answer("community_lottery_page", R"({"state":"error","msg":"活动未开始"})");
    auto page = openWheel();
    EXPECT_EQ(page->turntableBtn(), nullptr);
    EXPECT_EQ(page->mainScroll(), nullptr);
    EXPECT_TRUE(contains(toasts(), "活动未开始"));
    TestSupport::expectRealFlow(server);
}

}
}
