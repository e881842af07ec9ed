#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "kernel/models/TaskModel.h"
#include "tasks/ZRRookieTaskVC.h"
#include "tasks/ZRSignInTaskVC.h"
#include "tests/support/RealFlow.h"
#include "tests/tasks/TaskCentreFixture.h"
#include "tests/support/ReplyKind.h"

#include <array>
#include <string>
#include <vector>

namespace TaskCentreTests {
namespace {

class SignInTaskPageTest : public TaskCentreFixture {
protected:
    std::shared_ptr<ZRSignInTaskVC> openPage()
    {
        auto page = ZRSignInTaskVC::make();
        push(page);
        return page;
    }
    static std::string text(const std::shared_ptr<UI::Label>& label) { return label->text().utf8(); }
    // A "sign_list" of `count` days, the last two today and tomorrow, day i's "is_sign" the digit of `signedDays`.
    static std::string signReply(int count, const std::string& signedDays, const char* continued = "3", const char* total = "12")
    {
        std::string list;
        for (int index = 0; index < count; ++index) {
            const int isToday = index == count - 2 ? 1 : (index == count - 1 ? 2 : 0);
            list += std::string(index ? "," : "") + R"({"integral":)" + std::to_string(10 * (index + 1)) + R"(,"is_sign":)"
                + std::string(1, signedDays[static_cast<std::size_t>(index)]) + R"(,"is_today":)" + std::to_string(isToday) + "}";
        }
        return std::string(R"({"state":"ok","msg":"","data":{"sign_list":[)") + list + R"(],"continued_days":)" + continued
            + R"(,"signed_days":)" + total + "}}";
    }
};

// A sign-in pays the sandbox's points: the flag, the toast with the sandbox's number and card 4
// redrawn signed. A second tap the same day shows the sandbox's refusal. The next day (both
// clocks moved) a new page offers the sign-in again and the run counts on.
TEST_F(SignInTaskPageTest, SigningInPaysOnceADayAndTheRunCountsOn)
{
    AppDelegate::shared().user_today_signed = "0";
    auto page = openPage();
    EXPECT_EQ(requests("community_sign_page").size(), 1u);
    EXPECT_EQ(requests("community_task_center").size(), 1u);
    ASSERT_EQ(page->signAry().size(), 5u);
    EXPECT_EQ(text(page->stateLabel(3)), "待签");
    EXPECT_FALSE(page->todayGradient()->isHidden());
    const auto before = sandboxPoints();

    ASSERT_TRUE(driver->tap(page->dayCard(3)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "恭喜获得10积分" });
    EXPECT_EQ(AppDelegate::shared().user_today_signed, "1");
    settle();
    EXPECT_EQ(sandboxPoints(), before + 10);
    EXPECT_EQ(requests("community_sign_page").size(), 2u) << "the days are asked for again";
    EXPECT_EQ(text(page->stateLabel(3)), "已签");
    EXPECT_TRUE(page->todayGradient()->isHidden());
    EXPECT_EQ(page->tipLabel()->attributedText()->string(), "已连续签到1天，累计签到1天");

    clearToasts();
    driver->advance(0.3); // past the button's repeated-tap guard
    ASSERT_TRUE(driver->tap(page->dayCard(3)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "今天已经签到过了，明天再来吧" });
    settle();
    EXPECT_EQ(sandboxPoints(), before + 10);

    pop();
    clearToasts();
    driver->advance(24 * 3600);
    auto tomorrow = openPage();
    EXPECT_EQ(text(tomorrow->stateLabel(3)), "待签");
    EXPECT_EQ(text(tomorrow->stateLabel(2)), "已签") << "yesterday";
    EXPECT_EQ(text(tomorrow->pointsLabel(3)), "+20");
    ASSERT_TRUE(driver->tap(tomorrow->dayCard(3)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "恭喜获得20积分" });
    settle();
    EXPECT_EQ(tomorrow->tipLabel()->attributedText()->string(), "已连续签到2天，累计签到2天");
    EXPECT_EQ(sandboxPoints(), before + 30);
    TestSupport::expectRealFlow(server);
}

// The dates of cards 1 to 3 follow the device clock: 00:30 on 1 March of a common year.
TEST_F(SignInTaskPageTest, TheFirstThreeDatesFollowTheDeviceClock)
{
    Fnd::Clock::main().setWallTime(1677601800); // 2023-03-01 00:30 +08:00
    // Until the days come each card shows its built look; the streak line is empty.
    struct Card {
        const char* date;
        std::uint32_t dateColour;
        const char* points;
        std::uint32_t pointsColour;
        const char* state;
        std::uint32_t pill;
    };
    const Card built[] = {
        { "02-26", 0xCCCCCC, "+10", 0xCCCCCC, "未签", 0xCCCCCC },
        { "02-27", 0x000000, "+10", 0x000000, "未签", 0xCCCCCC },
        { "02-28", 0x000000, "+10", 0x000000, "未签", 0xCCCCCC },
        { "今天", 0xCCCCCC, "+10", 0xFFFFFF, "待签", 0x288DFF },
        { "明天", 0x000000, "+13", 0x000000, "待签", 0x88C0FF },
    };
    TestSupport::putReply(server, "community_sign_page", TestSupport::ReplyKind::Held);
    auto waiting = ZRSignInTaskVC::make();
    navigation->pushViewController(waiting, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const Card& card = built[index];
        EXPECT_EQ(text(waiting->dateLabel(index)), card.date);
        EXPECT_EQ(waiting->dateLabel(index)->textColor(), Gfx::Color::rgb(card.dateColour));
        EXPECT_EQ(text(waiting->pointsLabel(index)), card.points);
        EXPECT_EQ(waiting->pointsLabel(index)->textColor(), Gfx::Color::rgb(card.pointsColour));
        EXPECT_EQ(text(waiting->stateLabel(index)), card.state);
        EXPECT_EQ(waiting->stateLabel(index)->backgroundColor(), Gfx::Color::rgb(card.pill));
    }
    EXPECT_EQ(waiting->tipLabel()->text().utf8(), "");
    EXPECT_FALSE(waiting->tipLabel()->attributedText());
    server.releaseHeld();
    settle();
    pop();

    auto page = openPage();
    const char* dates[] = { "02-26", "02-27", "02-28", "今天", "明天" };
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(text(page->dateLabel(index)), dates[index]) << index;
    ASSERT_EQ(page->signAry().size(), 5u) << "the sandbox's days arrived";
    EXPECT_EQ(text(page->dateLabel(2)), "02-28") << "the dates stay as built";
    TestSupport::expectRealFlow(server);
}

// Past days and tomorrow only toast; only today's card sends the sign-in.
TEST_F(SignInTaskPageTest, OnlyTodaysCardSignsIn)
{
    auto page = openPage();
    const std::pair<int, const char*> taps[] = { { 0, "只能当天签到！" }, { 1, "只能当天签到！" }, { 2, "只能当天签到！" }, { 4, "明天再来！" } };
    for (const auto& [index, toast] : taps) {
        SCOPED_TRACE(index);
        clearToasts();
        ASSERT_TRUE(driver->tap(page->dayCard(index)));
        EXPECT_EQ(shownToasts(), std::vector<std::string> { toast });
    }
    settle();
    EXPECT_TRUE(requests("community_sign").empty());
    TestSupport::expectRealFlow(server);
}

// The last five of a longer list, placed by position; the streak line's colours; lists of four
// or fewer, a missing list or a "data" of another shape leave the cards as drawn last.
TEST_F(SignInTaskPageTest, CardsComeFromTheLastFiveDaysAndShortListsChangeNothing)
{
    answer("community_sign_page", signReply(7, "0011100"));
    auto page = openPage();
    ASSERT_EQ(page->signAry().size(), 5u);
    EXPECT_EQ(text(page->pointsLabel(0)), "+30") << "the third of seven is the first card";
    const char* states[] = { "已签", "已签", "已签", "待签", "待签" };
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(text(page->stateLabel(index)), states[index]) << index;
    const auto& line = *page->tipLabel()->attributedText();
    EXPECT_EQ(line.string(), "已连续签到3天，累计签到12天");
    const auto colourAt = [&](std::size_t unit) {
        for (const auto& run : line.runs())
            if (run.range.location <= unit && unit < run.range.end() && run.attributes.color)
                return *run.attributes.color;
        return Gfx::Color::clear();
    };
    EXPECT_EQ(colourAt(5), Gfx::Color::rgb(0x288DFF)) << "the 3";
    EXPECT_EQ(colourAt(6), Gfx::Color::rgb(0x333333));
    EXPECT_EQ(colourAt(12), Gfx::Color::rgb(0x288DFF)) << "the 12";
    EXPECT_EQ(colourAt(13), Gfx::Color::rgb(0x288DFF));

    const std::string unchanged[] = {
        signReply(4, "1111", "9", "9"),
        R"({"state":"ok","msg":"","data":{"continued_days":9}})",
        R"({"state":"ok","msg":"","data":{"sign_list":"x","continued_days":9}})",
        R"({"state":"ok","msg":"","data":"no days"})",
        R"({"state":"ok","msg":"","data":[]})",
    };
    for (const auto& reply : unchanged) {
        SCOPED_TRACE(reply);
        answer("community_sign_page", reply);
        page->getSignData();
        settle();
        EXPECT_EQ(text(page->pointsLabel(0)), "+30");
        EXPECT_EQ(text(page->stateLabel(3)), "待签");
        EXPECT_EQ(page->tipLabel()->attributedText()->string(), "已连续签到3天，累计签到12天");
    }
    TestSupport::putReply(server, "community_sign_page", TestSupport::ReplyKind::ServerError);
    page->getSignData();
    settle();
    EXPECT_EQ(text(page->pointsLabel(0)), "+30") << "a failed reply";
    EXPECT_EQ(text(page->stateLabel(3)), "待签");

    // Today signed: "已签" on grey without the gradient; a tap still asks the server.
    answer("community_sign_page", signReply(5, "00010"));
    page->getSignData();
    settle();
    EXPECT_EQ(text(page->stateLabel(3)), "已签");
    EXPECT_TRUE(page->todayGradient()->isHidden());
    answer("community_sign", R"({"state":"error","msg":"今日已签到","data":""})");
    ASSERT_TRUE(driver->tap(page->dayCard(3)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "今日已签到" });

    // Each card's pill and colours by its day: the three past days "已签" in black or "未签" in
    // grey, today "已签" or a blue "待签" on the gradient, tomorrow "待签" whatever it says.
    struct Card {
        const char* state;
        std::uint32_t text;
        std::uint32_t pill;
    };
    const Card done { "已签", 0x000000, 0xCCCCCC }, missed { "未签", 0xCCCCCC, 0xCCCCCC }, waiting { "待签", 0xFFFFFF, 0x288DFF },
        tomorrow { "待签", 0x000000, 0x88C0FF };
    const std::pair<std::string, std::array<Card, 5>> days[] = {
        { "00000", { missed, missed, missed, waiting, tomorrow } },
        { "11111", { done, done, done, done, tomorrow } },
        { "010100", { done, missed, done, waiting, tomorrow } },
        { "22221", { missed, missed, missed, waiting, tomorrow } },
        { "01012", { missed, done, missed, done, tomorrow } },
    };
    for (const auto& [signedDays, cards] : days) {
        SCOPED_TRACE(signedDays);
        answer("community_sign_page", signReply(static_cast<int>(signedDays.size()), signedDays));
        page->getSignData();
        settle();
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE(index);
            const Card& card = cards[static_cast<std::size_t>(index)];
            EXPECT_EQ(text(page->stateLabel(index)), card.state);
            EXPECT_EQ(page->stateLabel(index)->backgroundColor(), Gfx::Color::rgb(card.pill));
            EXPECT_EQ(page->dateLabel(index)->textColor(), Gfx::Color::rgb(card.text));
            EXPECT_EQ(page->pointsLabel(index)->textColor(), Gfx::Color::rgb(card.text));
        }
        EXPECT_EQ(page->todayGradient()->isHidden(), cards[3].state == done.state);
    }
    TestSupport::expectRealFlow(server);
}

// The rules keep their red closing sentence; the entry cards follow the task summaries, push
// their pages, and the page scrolls to the daily card's bottom. The shop's pill sits on its shadow.
TEST_F(SignInTaskPageTest, RulesAndTheTwoEntryCards)
{
    auto page = openPage();
    const auto& rules = *page->rulesLabel()->attributedText();
    std::string red;
    for (const auto& run : rules.runs())
        if (run.attributes.color == Gfx::Color::rgb(0xFF0000))
            red = std::to_string(run.range.location) + "+" + std::to_string(run.range.length);
    EXPECT_EQ(red, "53+21");
    EXPECT_EQ(page->mainScroll()->contentSize().height, page->dailyCard()->frame().maxY());
    EXPECT_EQ(page->rookiePill().label->text().utf8(), "去完成");
    EXPECT_EQ(page->dailyPill().label->text().utf8(), "去完成");

    answer("community_task_center", R"j({"state":"ok","msg":"","data":{"newbie_task_status":1,"daily_task_status":"(null)"}})j");
    page->getTaskCenterData();
    settle();
    EXPECT_EQ(page->rookiePill().label->text().utf8(), "已完成");
    EXPECT_EQ(page->rookiePill().view->backgroundColor(), Gfx::Color::rgb(0xCCCCCC));
    EXPECT_EQ(page->dailyPill().label->text().utf8(), "去完成") << "\"(null)\" keeps the summary";

    ASSERT_TRUE(driver->tap(page->rookiePill().button));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<ZRRookieTaskVC>(navigation->topViewController()));

    // The shop's pill lies under its button, over its shadow three points lower.
    const auto& shop = page->shopButton();
    std::vector<Gfx::Rect> pills;
    for (const auto& child : shop->superview()->subviews())
        if (child->layer().cornerRadius() == 13)
            pills.push_back(child->frame());
    const Gfx::Rect button = shop->frame();
    EXPECT_EQ(pills, (std::vector<Gfx::Rect> { { button.x(), button.y() + 3, button.width(), 26 }, { button.x(), button.y(), button.width(), 26 } }));
    TestSupport::expectRealFlow(server);
}

}
}
