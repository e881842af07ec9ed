/*
 * Runs the daily sign-in page against the sandbox server and against canned replies, and compares
 * what is drawn with what was answered. A test opens the page through the fixture, then reads
 * labels, colours and offsets straight from the page and from cells requested for a given day.
 * Canned answers are built as JSON text and must be installed before the page opens or reloads,
 * since that is when it sends its request. Arrow steps are animated, so the clock is moved before
 * an offset is read.
 */
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "tasks/SignCollectionCell.h"
#include "tasks/SignTaskVC.h"
#include "kernel/models/TaskModel.h"
#include "tasks/TaskPointView.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

    // Writes one entry of sign_list as JSON; day("02-25", 1, 1, 20) gives
    // {"day_time":"02-25","is_today":1,"is_sign":1,"integral":20}. The flags and points go in as
    // numbers, and the date is not escaped, so it must hold no quote or backslash.
    std::string day(const char* date, int isToday, int isSign, int integral)
    {
        return std::string(R"({"day_time":")") + date + R"(","is_today":)" + std::to_string(isToday) + R"(,"is_sign":)"
            + std::to_string(isSign) + R"(,"integral":)" + std::to_string(integral) + "}";
    }

    // The days arrive as entries already joined with commas, without the square brackets. The
    // illustration is pasted in as raw JSON, so a string has to bring its own quotes, as the
    // default does. The fixed totals 3, 12 and 40 reappear in the texts the tests expect.
    std::string signPage(const std::string& days, const std::string& illustration = "\"\"")
    {
        return R"({"state":"ok","msg":"","data":{"sign_list":[)" + days
            + R"(],"continued_days":3,"signed_days":12,"sign_integral":40,"integral":520,"sign_illustration":)" + illustration + "}}";
    }

}

class SignTaskVCTest : public LedgerFixture {
protected:
    std::shared_ptr<SignTaskVC> open()
    {
        auto page = SignTaskVC::make();
        push(page);
        return page;
    }
    // The cell of day `index`, as the strip shows it.
    static std::shared_ptr<SignCollectionCell> cell(SignTaskVC& page, int index)
    {
        // Asks the page's data source directly, so a day outside the visible part of the strip
        // gets a cell too. A cell of another class would come back as null.
        return std::dynamic_pointer_cast<SignCollectionCell>(page.cellForItemAtIndexPath(*page.signCollect, UI::IndexPath::forItem(index, 0)));
    }
    // The strip's offset for the counter's page.
    static double offsetFor(const SignTaskVC& page, int counter)
    {
        // Counter 1 is the right end of the strip and each step up lies one frame width further
        // left: content 1000 wide in a frame of 250 gives 750 for counter 1 and 0 for counter 4.
        return page.signCollect->contentSize().width - counter * page.signCollect->frame().width();
    }
    // Moves the main loop's clock by 1 and then settles, so that an animated scroll has ended and
    // its final offset can be compared.
    void runAnimations()
    {
        Fnd::RunLoop::main().advance(1);
        settle();
    }
};

TEST_F(SignTaskVCTest, SigningInRedrawsTodayTheBubbleAndTheButtonFromTheSandbox)
{
    auto page = open();
    ASSERT_EQ(requests("community_sign_page").size(), 1u);
    // The sandbox lists eighteen past days, today and tomorrow; nobody signed in yet.
    ASSERT_EQ(page->signAry.size(), 20u);
    EXPECT_FALSE(page->is_signToday);
    const std::string bubble = page->torrAddPointLab->text().utf8();
    // With a start position of 0, rfind can match at the very beginning or not at all, so a result
    // of 0 means the text has this prefix.
    EXPECT_EQ(bubble.rfind("今日+", 0), 0u) << bubble;
    EXPECT_EQ(page->signBtn->currentImage(), UI::Image::named("qoa_task_sign"));
    EXPECT_EQ(page->headView->pointLab->text().utf8(), "520");
    EXPECT_EQ(page->headView->point.utf8(), "520");

    auto missed = cell(*page, 17);
    EXPECT_EQ(missed->stateLab->text().utf8(), "未签");
    EXPECT_EQ(missed->goldLab->text().utf8(), "+0");
    EXPECT_FALSE(missed->goldLab->isHidden());
    EXPECT_TRUE(missed->stateImg->isHidden());
    auto today = cell(*page, 18);
    EXPECT_EQ(today->stateLab->text().utf8(), "待签");
    EXPECT_EQ(today->dateLab->textColor(), Gfx::Color::rgb(0xFFE400));
    EXPECT_FALSE(today->goldImg->isHidden());
    auto tomorrow = cell(*page, 19);
    EXPECT_EQ(tomorrow->stateLab->text().utf8(), "待签");
    EXPECT_EQ(tomorrow->stateLab->backgroundColor(), Gfx::Color::rgb(0xB0CAFF));
    // The newest five days show.
    EXPECT_EQ(page->page, 1);
    EXPECT_DOUBLE_EQ(page->signCollect->contentOffset().x, offsetFor(*page, 1));

    ASSERT_TRUE(driver->tap(page->signBtn));
    settle();
    ASSERT_EQ(requests("community_sign").size(), 1u);
    EXPECT_EQ(requests("community_sign_page").size(), 2u);
    ASSERT_FALSE(toasts().empty());
    const std::string toast = toasts().back();
    EXPECT_EQ(toast.rfind("恭喜获得", 0), 0u) << toast;
    EXPECT_TRUE(page->is_signToday);
    EXPECT_EQ(page->torrAddPointLab->text().utf8().rfind("明日+", 0), 0u);
    EXPECT_EQ(page->signBtn->currentImage(), UI::Image::named("qoa_task_sign1"));
    // Cuts the number out of the toast by dropping the words around it. Sizes are in UTF-8 bytes:
    // for "恭喜获得10积分" the total is 20, the prefix takes 12 and prefix and suffix together 18, so
    // two bytes from position 12 remain, "10".
    const std::string paid = toast.substr(std::string("恭喜获得").size(), toast.size() - std::string("恭喜获得积分").size());
    today = cell(*page, 18);
    EXPECT_FALSE(today->stateImg->isHidden());
    EXPECT_TRUE(today->stateLab->isHidden());
    EXPECT_EQ(today->goldLab->text().utf8(), "+" + paid);
    EXPECT_EQ(page->allDayLab->text().utf8().rfind("已连续签到1天，累计签到1天", 0), 0u) << page->allDayLab->text().utf8();

    // A second tap the same day still asks, and shows the sandbox's refusal.
    runAnimations();
    ASSERT_TRUE(driver->tap(page->signBtn));
    settle();
    EXPECT_EQ(requests("community_sign").size(), 2u);
    EXPECT_NE(toasts().back().rfind("恭喜获得", 0), 0u);
    TestSupport::expectRealFlow(server);
}

// The counter is a number kept by the page, moved by the arrows and not derived from the strip's
// offset. Going left raises it, since counter 1 stands for the newest days at the right end. The
// repeated last value in each loop is a call at the limit, 4 or 1, that changes nothing.
TEST_F(SignTaskVCTest, TheArrowsCountOneToFourWhateverTheDaysAndASwipeLeavesTheCounter)
{
    auto page = open();
    ASSERT_EQ(page->signAry.size(), 20u);
    // The two arrows: 30-point squares level with each other at the two edges.
    auto arrowOf = [&](const char* name) {
        // Finds the arrow by its picture and returns the view around it. Null comes back unless
        // exactly one image view shows the picture, so a missing or doubled arrow stops the test
        // at the assertion below instead of being dereferenced.
        auto found = driver->findAll([name](UI::View& view) {
            auto* picture = dynamic_cast<UI::ImageView*>(&view);
            return picture && picture->image() == UI::Image::named(name);
        });
        return found.size() == 1 ? found[0]->superview() : nullptr;
    };
    auto left = arrowOf("qoa_task_traL");
    auto right = arrowOf("qoa_task_traR");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->frame(), (Gfx::Rect { 0, right->frame().y(), 30, 30 }));
    EXPECT_EQ(right->frame().size, (Gfx::Size { 30, 30 }));
    EXPECT_DOUBLE_EQ(right->frame().maxX(), right->superview()->frame().width());
    for (int expected : { 2, 3, 4, 4 }) {
        page->to_left();
        runAnimations();
        EXPECT_EQ(page->page, expected);
        EXPECT_DOUBLE_EQ(page->signCollect->contentOffset().x, offsetFor(*page, expected));
    }
    for (int expected : { 3, 2, 1, 1 }) {
        page->to_right();
        runAnimations();
        EXPECT_EQ(page->page, expected);
    }

    // A swipe by hand pages the strip but the arrows count from the remembered page.
    page->signCollect->setContentOffset({ offsetFor(*page, 3), 0 });
    // The strip now stands at page 3 while the counter still says 1, so the next step left goes to
    // 2 and scrolls back to the right, not on to 4.
    EXPECT_EQ(page->page, 1);
    page->to_left();
    runAnimations();
    EXPECT_EQ(page->page, 2);
    EXPECT_DOUBLE_EQ(page->signCollect->contentOffset().x, offsetFor(*page, 2));
    TestSupport::expectRealFlow(server);
}

// Shows one page with no reply yet and another with ten canned days, then reloads the second one.
// The order matters, as the failed reloads are judged against the days and card loaded before
// them.
TEST_F(SignTaskVCTest, DaysAndTheCardFollowTheReplyAndAReplyOfTheWrongShapeChangesNothing)
{
    // Until the days come: no day, no card, the sign-in button unsigned and an empty streak line.
    TestSupport::putReply(server, "community_sign_page", TestSupport::ReplyKind::Held);
    auto waiting = SignTaskVC::make();
    navigation->pushViewController(waiting, false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_EQ(waiting->numberOfItemsInSection(*waiting->signCollect, 0), 0);
    EXPECT_TRUE(waiting->adverView->isHidden());
    EXPECT_EQ(waiting->signBtn->currentImage(), UI::Image::named("qoa_task_sign"));
    EXPECT_EQ(waiting->allDayLab->text().utf8(), "");
    server.releaseHeld();
    settle();
    navigation->popViewController(false);
    settle();

    answer("community_sign_page",
        signPage(day("02-22", 0, 1, 10) + "," + day("02-23", 0, 0, 0) + "," + day("02-24", 0, 2, 5) + "," + day("02-25", 1, 1, 20) + ","
                + day("02-26", 1, 0, 0) + "," + day("02-27", 2, 1, 30) + "," + day("02-28", 2, 0, 0) + "," + day("03-01", -1, 0, 0)
                + "," + day("03-02", 1, 2, 0) + R"(,{"day_time":"03-03"})",
            R"({"illustration_pic":"","title":"","title2":"","page_type":"trial","param":{}})"));
    auto page = open();
    ASSERT_EQ(page->signAry.size(), 10u);
    // Three entries carry is_today 1 and only the one of 02-25 has is_sign 1, yet the page counts
    // today as signed. That also turns the bubble to tomorrow's points, 40 from sign_integral.
    EXPECT_TRUE(page->is_signToday);
    EXPECT_EQ(page->torrAddPointLab->text().utf8(), "明日+40");
    EXPECT_EQ(page->allDayLab->text().utf8(), "已连续签到3天，累计签到12天");
    EXPECT_FALSE(page->adverView->isHidden()) << "a dictionary shows the card even with empty texts";
    EXPECT_EQ(page->adverView->layer().shadowOffset(), (Gfx::Size { 0, 0 })) << "a shadow even all round";

    // A signed day, past or today, shows the stamp and its points; an unsigned past day "未签"
    // and "+0"; today unsigned a yellow "待签" over a coin; a coming day a blue "待签" over
    // another coin, signed or not. A missing "is_today" is a past day.
    constexpr std::uint32_t white = 0xFFFFFF, yellow = 0xFFE400, blue = 0xB0CAFF;
    // One expected drawing per index in the list above. When the stamp shows, badge, border and
    // text are not compared and stand at 0; the same holds for goldColour when the points are
    // hidden.
    struct Case {
        int index;
        std::uint32_t date;
        const char* state; // "" for the stamp
        std::uint32_t badge, border, text;
        const char* gold; // "" when hidden
        std::uint32_t goldColour;
        const char* coin; // "" when hidden
    };
    // An is_sign of 2 does not count as signed: index 2 has it with 5 points and is still drawn as
    // missed with "+0". For is_today both 2 and -1 make a coming day, so index 5 shows no stamp
    // although its is_sign is 1. Index 9 lacks both fields.
    for (const Case& c : {
             Case { 0, white, "", 0, 0, 0, "+10", yellow, "" },
             Case { 1, white, "未签", blue, blue, white, "+0", white, "" },
             Case { 2, white, "未签", blue, blue, white, "+0", white, "" },
             Case { 3, yellow, "", 0, 0, 0, "+20", yellow, "" },
             Case { 4, yellow, "待签", yellow, yellow, 0x7B9EE6, "", 0, "qoa_task_gold1" },
             Case { 5, white, "待签", blue, white, white, "", 0, "qoa_task_gold2" },
             Case { 6, white, "待签", blue, white, white, "", 0, "qoa_task_gold2" },
             Case { 7, white, "待签", blue, white, white, "", 0, "qoa_task_gold2" },
             Case { 8, yellow, "待签", yellow, yellow, 0x7B9EE6, "", 0, "qoa_task_gold1" },
             Case { 9, white, "未签", blue, blue, white, "+0", white, "" },
         }) {
        SCOPED_TRACE(c.index);
        auto shown = cell(*page, c.index);
        EXPECT_EQ(shown->dateLab->textColor(), Gfx::Color::rgb(c.date));
        const bool stamp = !*c.state;
        EXPECT_EQ(!shown->stateImg->isHidden(), stamp);
        EXPECT_EQ(shown->stateLab->isHidden(), stamp);
        if (!stamp) {
            EXPECT_EQ(shown->stateLab->text().utf8(), c.state);
            EXPECT_EQ(shown->stateLab->backgroundColor(), Gfx::Color::rgb(c.badge));
            EXPECT_EQ(shown->stateLab->layer().borderColor(), Gfx::Color::rgb(c.border));
            EXPECT_EQ(shown->stateLab->textColor(), Gfx::Color::rgb(c.text));
        }
        EXPECT_EQ(shown->goldLab->isHidden() ? "" : shown->goldLab->text().utf8(), c.gold);
        if (*c.gold) {
            EXPECT_EQ(shown->goldLab->textColor(), Gfx::Color::rgb(c.goldColour));
        }
        EXPECT_EQ(!shown->goldImg->isHidden(), *c.coin != 0);
        if (*c.coin) {
            EXPECT_EQ(shown->goldImg->image(), UI::Image::named(c.coin));
        }
    }

    const TestSupport::Reply replies[] = { R"({"state":"ok","msg":"","data":"x"})", R"({"state":"error","msg":"请稍后再试"})", TestSupport::ReplyKind::ServerError };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(server, "community_sign_page", reply);
        page->getSignData();
        settle();
        EXPECT_EQ(page->signAry.size(), 10u);
        EXPECT_FALSE(page->adverView->isHidden());
    }
    const auto shown = toasts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "请稍后再试"), shown.end());

    // An empty text hides the card again; a list that is no array empties the strip.
    answer("community_sign_page", R"({"state":"ok","msg":"","data":{"sign_list":"","sign_illustration":""}})");
    page->getSignData();
    settle();
    EXPECT_TRUE(page->signAry.empty());
    EXPECT_TRUE(page->adverView->isHidden());
    // A cell asked for a day the strip no longer holds shows none.
    for (int index : { -1, 0, 10 })
        EXPECT_NE(cell(*page, index), nullptr) << index;
    TestSupport::expectRealFlow(server);
}

}
