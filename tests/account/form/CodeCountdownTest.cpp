/*
 * Checks the count-down behind a "get code" button, from the request to the restored button. A
 * test calls getCode on a minimal screen, settle delivers the sandbox's reply without moving the
 * clock, and each tick then lets the timer lower a counter and repaint the button. Counters are
 * looked up by name, so screens with the same name share a count and other names run apart. A full
 * count is 59 ticks: the first 58 show 58 down to 1, and the 59th restores the button and puts the
 * counter back to 59.
 */
#include "account/MobileRegisterVC.h"
#include "screenparts/session/CodeCountdown.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/account/login/LoginFlowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace CodeCountdownTests {

// The least a screen with a code button needs: the button, its timer and timerEvent.
template<class TimerHolder>
class CountingScreen : public std::enable_shared_from_this<CountingScreen<TimerHolder>> {
public:
    explicit CountingScreen(CodeCountdown::Options options)
        : options(std::move(options))
    {
        codeBtn = UI::Button::make({ 0, 0, 84, 30 });
        codeBtn->setTitle("获取验证码");
    }
    // shared_from_this needs a screen already owned by a shared_ptr, so the tests build screens
    // with std::make_shared; a screen on the stack would throw std::bad_weak_ptr here.
    void getCode(const std::string& mobile) { CodeCountdown::getCode(this->shared_from_this(), Fnd::Str(mobile), options); }
    void timerEvent() { CodeCountdown::timerEvent(*this, options); }

    CodeCountdown::Options options;
    std::shared_ptr<UI::Button> codeBtn;
    TimerHolder timer;
};
using WeakTimerScreen = CountingScreen<std::weak_ptr<Fnd::Timer>>;
using StrongTimerScreen = CountingScreen<std::shared_ptr<Fnd::Timer>>;

class CodeCountdownTest : public LoginFlowTests::LoginFlowFixture {
protected:
    // Each test passes names of its own, because a counter is found by name and can still be read
    // after its screen is gone; a reused name could begin from another test's leftover count.
    static CodeCountdown::Options options(const char* name, const char* isCheck = "3")
    {
        return { name, isCheck, CodeCountdown::fullWidthTitleFormat, CodeCountdown::Colours::Plain };
    }
    // One second of the clock: at most one tick of each timer.
    void tick() { driver->advance(1); }
    static std::string title(const std::shared_ptr<UI::Button>& button) { return button->titleForState(UI::ControlStateNormal).utf8(); }
};

TEST_F(CodeCountdownTest, AcceptedRequestCountsDownEachSecondThenRestoresTheButton)
{
    struct Case {
        const char* name;
        std::string format;
        CodeCountdown::Colours colours;
        std::vector<std::string> firstTitles;
    };
    const Case cases[] = {
        { "full-width", CodeCountdown::fullWidthTitleFormat, CodeCountdown::Colours::Plain, { "重发（58）", "重发（57）" } },
        { "ascii, yellow", CodeCountdown::asciiTitleFormat, CodeCountdown::Colours::Yellow, { "重发(58)", "重发(57)" } },
    };
    int number = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // number gives each case its own mobile, 13800000000 and then 13800000001, and also counts
        // the requests earlier cases left in the sandbox's record, hence the expected size of
        // number + 1.
        std::string mobile = "1380000000" + std::to_string(number);
        auto screen = std::make_shared<StrongTimerScreen>(
            CodeCountdown::Options { std::string("Screen") + test.name, "3", test.format, test.colours });
        screen->getCode(mobile);
        settle();

        auto sent = actionRequests("get_code");
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(number + 1));
        EXPECT_EQ(sent.back().decoded->value("mobile"), mobile);
        EXPECT_EQ(sent.back().decoded->value("is_check"), "3");
        EXPECT_EQ(toasts(), std::vector<std::string> { "短信已发送，请注意查收!" });
        clearToasts();
        ASSERT_TRUE(screen->timer);
        EXPECT_FALSE(screen->codeBtn->isUserInteractionEnabled());
        if (test.colours == CodeCountdown::Colours::Yellow) {
            EXPECT_EQ(screen->codeBtn->backgroundColor(), Gfx::Color::rgb(0xEAEAEA));
            EXPECT_EQ(screen->codeBtn->titleColorForState(UI::ControlStateNormal), Gfx::Color::rgb(0xFFD000));
        }

        std::vector<std::string> titles;
        // From 59, tick n shows 59 - n: titles[0] is 58, titles[1] is 57 and titles[57], the 58th
        // tick, is 1.
        for (int second = 0; second < 58; ++second) {
            tick();
            titles.push_back(title(screen->codeBtn));
        }
        EXPECT_EQ(titles[0], test.firstTitles[0]);
        EXPECT_EQ(titles[1], test.firstTitles[1]);
        EXPECT_EQ(titles[57], test.format == CodeCountdown::asciiTitleFormat ? "重发(1)" : "重发（1）");
        EXPECT_FALSE(screen->codeBtn->isUserInteractionEnabled());

        tick();
        EXPECT_EQ(title(screen->codeBtn), "发送验证码");
        EXPECT_TRUE(screen->codeBtn->isUserInteractionEnabled());
        // The screen holds a shared_ptr here, which does not empty itself when a timer ends, so
        // this passes only if the holder was reset.
        EXPECT_FALSE(screen->timer);
        EXPECT_EQ(CodeCountdown::counter(screen->options.counterName), 59);
        if (test.colours == CodeCountdown::Colours::Yellow) {
            EXPECT_EQ(screen->codeBtn->backgroundColor(), Gfx::Color::rgb(0xFFD000));
            EXPECT_EQ(screen->codeBtn->titleColorForState(UI::ControlStateNormal), Gfx::Color::whiteColor());
        }
        // A timer still running would now lower the reset counter and show 58, so an unchanged
        // title proves it stopped.
        tick();
        EXPECT_EQ(title(screen->codeBtn), "发送验证码");
        ++number;
    }
}

TEST_F(CodeCountdownTest, CounterIsSharedWithinAClassAndIndependentBetweenClasses)
{
    auto first = std::make_shared<WeakTimerScreen>(options("SharedScreen"));
    auto other = std::make_shared<WeakTimerScreen>(options("OtherScreen"));
    first->getCode("13800000011");
    other->getCode("13800000012");
    settle();
    for (int second = 0; second < 29; ++second)
        tick();
    EXPECT_EQ(title(first->codeBtn), "重发（30）");

    // A second screen of the same class, opened while the first counts, starts idle.
    auto second = std::make_shared<WeakTimerScreen>(options("SharedScreen"));
    EXPECT_EQ(title(second->codeBtn), "获取验证码");
    EXPECT_TRUE(second->codeBtn->isUserInteractionEnabled());
    second->getCode("13800000013");
    settle();
    tick();
    // Both timers lower the one counter: it falls by two each second.
    std::vector<std::string> seen { title(first->codeBtn), title(second->codeBtn) };
    // Which of the two timers fires first within a second is not assumed, so the titles are sorted
    // before comparing: one reads 28 and the other 29.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string> { "重发（28）", "重发（29）" }));
    EXPECT_EQ(title(other->codeBtn), "重发（29）");

    // 28 left: in the 14th second one timer shows 1 and the other brings the counter to 0,
    // restores its button and resets it; the first goes on with a full count from 59.
    for (int step = 0; step < 14; ++step)
        tick();
    // Either screen may be the one whose timer reached 0, so the roles are picked from the titles
    // before the checks.
    bool firstEnded = title(first->codeBtn) == "发送验证码";
    auto& ended = firstEnded ? first : second;
    auto& running = firstEnded ? second : first;
    EXPECT_EQ(title(ended->codeBtn), "发送验证码");
    EXPECT_TRUE(ended->codeBtn->isUserInteractionEnabled());
    EXPECT_FALSE(running->codeBtn->isUserInteractionEnabled());
    EXPECT_EQ(title(running->codeBtn), "重发（1）");
    // 30 ticks before this loop and 14 in it: 59 - 44 = 15, untouched by the other name's faster
    // count.
    EXPECT_EQ(title(other->codeBtn), "重发（15）");
    // The ended screen has already reset the shared counter, while the running one still shows the
    // 1 it painted earlier in the same second.
    EXPECT_EQ(CodeCountdown::counter("SharedScreen"), 59);
    tick();
    EXPECT_EQ(title(running->codeBtn), "重发（58）");
    EXPECT_EQ(title(ended->codeBtn), "发送验证码");
}

TEST_F(CodeCountdownTest, RefusedRequestShowsTheServersMessageAndStartsNothing)
{
    // The sandbox refuses an empty number; the client sends it unchanged.
    auto screen = std::make_shared<WeakTimerScreen>(options("RefusedScreen", "1"));
    screen->getCode("");
    settle();
    auto sent = actionRequests("get_code");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("mobile"), "");
    EXPECT_EQ(sent[0].decoded->value("is_check"), "1");
    EXPECT_EQ(toasts(), std::vector<std::string> { "请输入正确的手机号" });
    EXPECT_TRUE(screen->timer.expired());
    EXPECT_TRUE(screen->codeBtn->isUserInteractionEnabled());
    tick();
    EXPECT_EQ(title(screen->codeBtn), "获取验证码");
    EXPECT_EQ(CodeCountdown::counter("RefusedScreen"), 59);
}

TEST_F(CodeCountdownTest, TimerKeepsAClosedScreenAliveUntilTheCountEnds)
{
    // A weak_ptr watches the screen without owning it, so once the block below ends, what keeps
    // the screen alive is the running count-down.
    std::weak_ptr<WeakTimerScreen> gone;
    {
        auto screen = std::make_shared<WeakTimerScreen>(options("ClosedScreen"));
        gone = screen;
        screen->getCode("13800000021");
        settle();
    }
    // 58 ticks leave the counter at 1, so the timer is due once more and the screen must still
    // exist; the 59th tick ends the count and lets it go.
    for (int second = 0; second < 58; ++second)
        tick();
    EXPECT_FALSE(gone.expired());
    tick();
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(CodeCountdown::counter("ClosedScreen"), 59);
}

// The real screen: its code button sends the typed number with is_check "3".
TEST_F(CodeCountdownTest, MobileLoginScreenCodeButtonStartsItsCountDown)
{
    // The null delegate is passed as a typed shared_ptr because present deduces its Delegate
    // parameter from it, which a bare nullptr would not allow.
    auto screen = present<MobileRegisterVC>("1", std::shared_ptr<MobileRegisterDelegate>());
    ASSERT_TRUE(driver->typeText(screen->phoneText, "13900000001"));
    ASSERT_TRUE(driver->tap(screen->codeBtn));
    settle();
    auto sent = actionRequests("get_code");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("mobile"), "13900000001");
    EXPECT_EQ(sent[0].decoded->value("is_check"), "3");
    EXPECT_FALSE(screen->phoneText->isFirstResponder());
    EXPECT_FALSE(screen->timer.expired());
    tick();
    EXPECT_EQ(title(screen->codeBtn), "重发（58）");
    // While counting the button takes no touches.
    driver->tap(screen->codeBtn);
    settle();
    EXPECT_EQ(actionRequests("get_code").size(), 1u);
}

}
