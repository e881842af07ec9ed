/*
 * Drives the daily-task page with simulated taps against the sandbox server, then compares pill
 * captions, toasts, request counts and the points stored in the database. The fixture logs one
 * user in and pushes the page, and the page tests call settle() after an action before they look
 * at its results. The model test stands apart: it feeds JSON straight to TaskModel and needs
 * neither page nor server.
 */
#include "kernel/base/BaseNavVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "recharge/RechargeVC.h"
#include "sandbox/Database.h"
#include "sandbox/actions/DailyTaskActions.h"
#include "tests/support/RealFlow.h"
#include "tests/vip/EditionFixture.h"
#include "kernel/models/TaskModel.h"
#include "vip/ZRUserGetVipChoseTypeView.h"
#include "vip/ZRUserGetVipVC.h"

#include <string>

namespace EditionTests {
namespace {

class VipTaskPageTest : public EditionFixture {
protected:
    std::shared_ptr<ZRUserGetVipVC> openPage()
    {
        logIn("demo003", "demo789");
        auto page = ZRUserGetVipVC::make();
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    std::int64_t integral()
    {
        // Replaced inside the callback; front() relies on the query finding a row for this uid.
        std::int64_t points = -1;
        server.withDatabase([&](Sandbox::Database& database) {
            points = std::stoll(Sandbox::Database::text(database.query("SELECT integral FROM users WHERE uid = ?", { demo003 }).front(), "integral"));
        });
        return points;
    }
    std::string pill(const ZRUserGetVipVC& page, int index) { return page.pillLabel(index)->text().utf8(); }

    // Must be the uid of the account that openPage() logs in, since recordDone() and the SQL go by
    // uid and the page by the login.
    static constexpr std::int64_t demo003 = 10007;
};

TEST(TaskModelTest, KeysByNameWithDescriptionRenamedAndNumbersFromText)
{
    // The stray "id":9 beside "tid":"201" shows that tid is not filled from id.
    auto asText = TaskModel::modelWithDict(Fnd::Json::parse(
        R"({"task_status":"1","tid":"201","description":"tip","id":9,"reward_integral":10,"task_name":"储值累计达到30代币"})"));
    auto asNumber = TaskModel::modelWithDict(Fnd::Json::parse(R"({"task_status":1})"));
    EXPECT_EQ(asText->task_status, 1);
    EXPECT_EQ(asNumber->task_status, 1);
    EXPECT_EQ(asText->tid, 201);
    EXPECT_EQ(asText->task_description, "tip");
    EXPECT_EQ(asText->reward_integral, 10);
    EXPECT_EQ(asText->task_name, "储值累计达到30代币");
    EXPECT_EQ(asNumber->is_today, 0) << "a day without is_today is a past day";
    EXPECT_TRUE(asNumber->task_name.isNil());
}

// Five daily tasks make two cards, built once though the list is asked for at load and on
// appearance. A finished task's pill claims its points: the toast, a reload and the grey
// "已完成"; a claimed one only says so. The next sandbox day the task is open again.
TEST_F(VipTaskPageTest, ClaimToastsReloadsAndTurnsThePillGrey)
{
    // Recorded before the page opens, so the first list already has task 201 finished and its pill
    // offers the claim.
    ASSERT_TRUE(Sandbox::DailyTaskActions::recordDone(server, demo003, 201));
    auto page = openPage();
    EXPECT_EQ(requests("community_daily_tasklist").size(), 2u);
    ASSERT_EQ(page->taskAry().size(), 5u);
    ASSERT_TRUE(page->contentView(0));
    ASSERT_TRUE(page->contentView(1));
    EXPECT_EQ(pill(*page, 0), "领取");
    EXPECT_EQ(pill(*page, 1), "去购买");
    auto card = page->contentView(0);
    // The gain is measured from here: a balance of 50 must read 60 after the claim and still 60 on
    // the next day.
    const auto before = integral();

    ASSERT_TRUE(driver->tap(page->pillButton(0)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "恭喜获得10积分" });
    settle();
    ASSERT_EQ(requests("community_task_reward").size(), 1u);
    EXPECT_EQ(requests("community_task_reward")[0].decoded->value("tid"), "201");
    EXPECT_EQ(requests("community_daily_tasklist").size(), 3u) << "the list is asked for again";
    EXPECT_EQ(pill(*page, 0), "已完成");
    // Compares pointers, so a rebuilt card with the same content would fail.
    EXPECT_EQ(page->contentView(0), card) << "cards are built once";
    EXPECT_EQ(integral(), before + 10);

    // The next check compares the whole toast list, so the claim's toast must be gone first.
    clearToasts();
    ASSERT_TRUE(driver->tap(page->pillButton(0)));
    EXPECT_EQ(shownToasts(), std::vector<std::string> { "任务已完成" });
    settle();
    EXPECT_EQ(requests("community_task_reward").size(), 1u);

    // A full 86400 seconds crosses one day boundary whatever the starting hour.
    driver->advance(24 * 3600);
    page->getDailyTask();
    settle();
    EXPECT_EQ(pill(*page, 0), "去充值") << "a new sandbox day";
    EXPECT_EQ(integral(), before + 10);
    TestSupport::expectRealFlow(server);
}

// An unfinished task's pill: 201 pushes the recharge page, 202 opens the pay-type chooser.
TEST_F(VipTaskPageTest, UnfinishedTasksOpenTheRechargePageOrTheChooser)
{
    auto page = openPage();
    ASSERT_EQ(pill(*page, 0), "去充值");
    ASSERT_TRUE(driver->tap(page->pillButton(1)));
    settle();
    auto chooser = driver->first<ZRUserGetVipChoseTypeView>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->superview().get(), navigation->view().get());
    // The chooser lies on the navigation controller's view, over the page, so it is closed before
    // the other pill is tapped.
    ASSERT_TRUE(driver->tap(chooser->closeButton()));
    settle();

    ASSERT_TRUE(driver->tap(page->pillButton(0)));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeVC>(navigation->topViewController()));
    EXPECT_TRUE(requests("community_task_reward").empty());
    TestSupport::expectRealFlow(server);
}

}
}
