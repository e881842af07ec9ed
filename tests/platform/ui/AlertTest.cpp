/*
 * Drives alert controllers the way a user would: a test puts up a fresh root, presents an alert
 * from it and taps buttons found by their visible text. Presenting and closing finish while the
 * driver runs the loop until idle, so checks placed before and after that call see different
 * stages of the same tap. Results come back through locals the action handlers write to, and
 * through what the root still reports as presented.
 */
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;
using Strings = std::vector<std::string>;

class AlertTest : public ::testing::Test, public ControllerFixture {
protected:
    // Installing the root may itself write to the log, so the log is emptied last; a later
    // takeLog() then holds just what happened after this call.
    std::shared_ptr<ControllerTests::RecordingController> showRoot()
    {
        auto root = screen("Root");
        setRoot(root);
        takeLog();
        return root;
    }
};

TEST_F(AlertTest, TappingAnActionDismissesThenRunsItsHandler)
{
    // The button is looked up by its text, so `tapped` has to equal one of the action titles and
    // differ from the alert's title and message.
    struct Case {
        UI::AlertControllerStyle style;
        std::vector<std::pair<const char*, UI::AlertActionStyle>> actions;
        const char* tapped;
    };
    using S = UI::AlertActionStyle;
    const Case cases[] = {
        { UI::AlertControllerStyle::Alert, { { "知道了", S::Cancel } }, "知道了" },
        { UI::AlertControllerStyle::Alert, { { "取消", S::Cancel }, { "确定", S::Default } }, "确定" },
        { UI::AlertControllerStyle::Alert, { { "取消", S::Cancel }, { "确定", S::Default } }, "取消" },
        { UI::AlertControllerStyle::Alert, { { "保存", S::Default }, { "删除", S::Destructive }, { "取消", S::Cancel } }, "删除" },
        { UI::AlertControllerStyle::ActionSheet, { { "拍照", S::Default }, { "相册", S::Default }, { "取消", S::Cancel } }, "相册" },
        { UI::AlertControllerStyle::ActionSheet, { { "拍照", S::Default }, { "取消", S::Cancel } }, "取消" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        auto root = showRoot();
        std::vector<std::string> ran;
        auto alert = UI::AlertController::make("提示", "内容", c.style);
        for (auto& [title, style] : c.actions) {
            alert->addAction(UI::AlertAction::make(title, style, [&ran, root](UI::AlertAction& action) {
                // By the time the handler runs the alert has gone.
                EXPECT_EQ(root->presentedViewController(), nullptr);
                ran.push_back(action.title().utf8());
            }));
        }
        root->presentViewController(alert, true);
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_NE(driver->viewWithText("提示"), nullptr);
        auto button = driver->viewWithText(c.tapped);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isKindOfClassNamed("UIButton"));
        ASSERT_TRUE(driver->tap(button));
        EXPECT_FALSE(driver->tap(button)) << "the fading alert takes no second tap";
        // The tap alone must not run the handler. For "删除" the list is still empty here and holds
        // that one title once the loop has run the dismissal.
        EXPECT_TRUE(ran.empty());
        ASSERT_TRUE(driver->runUntilIdle());
        EXPECT_EQ(ran, (Strings { c.tapped }));
        EXPECT_EQ(driver->viewWithText("提示"), nullptr);
        // A count of 1 means that neither the alert nor the root of an earlier round left a view
        // in the window.
        EXPECT_EQ(window->subviews().size(), 1u);
    }
}

TEST_F(AlertTest, ThePresenterStaysOnScreenUnderAnAlert)
{
    auto root = showRoot();
    auto alert = UI::AlertController::make(nullptr, "只有内容", UI::AlertControllerStyle::Alert);
    alert->addAction(UI::AlertAction::make("好", UI::AlertActionStyle::Default));
    root->presentViewController(alert, true);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_TRUE(takeLog().empty()) << "no disappear calls for the presenter";
    EXPECT_NE(driver->viewWithText("只有内容"), nullptr);
    // The box is centred, 270 wide.
    auto& box = alert->contentView();
    EXPECT_DOUBLE_EQ(box->frame().width(), UI::AlertController::alertWidth);
    // On the 375 by 812 screen the centre is 187.5, 406, so a box 270 wide starts at x 52.5.
    EXPECT_DOUBLE_EQ(box->frame().midX(), 375.0 / 2);
    EXPECT_DOUBLE_EQ(box->frame().midY(), 812.0 / 2);
    // A handler-less action just closes the alert.
    ASSERT_TRUE(driver->tapText("好"));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AlertTest, DisabledActionsDoNothingAndTextFieldsReachTheHandler)
{
    auto root = showRoot();
    auto alert = UI::AlertController::make("登录", nullptr, UI::AlertControllerStyle::Alert);
    alert->addTextField([](UI::TextField& field) { field.setPlaceholder("账号"); });
    std::string typed;
    // The alert holds the action and the action its handler, so a strong capture would be a cycle
    // that keeps the alert alive. The test's own `alert` keeps the lock succeeding after the
    // dismissal.
    auto ok = UI::AlertAction::make("确定", UI::AlertActionStyle::Default,
        [&typed, weak = std::weak_ptr<UI::AlertController>(alert)](UI::AlertAction&) {
            if (auto strong = weak.lock())
                typed = strong->textFields().front()->text().utf8();
        });
    ok->setEnabled(false);
    alert->addAction(ok);
    root->presentViewController(alert, false);
    EXPECT_FALSE(driver->tapText("确定")) << "a disabled action's button takes no touch";
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(root->presentedViewController(), alert);

    ASSERT_TRUE(driver->typeText(alert->textFields().front(), "玩家01"));
    // Both changes come while the alert is showing: the button already on screen has to follow its
    // action's enabled flag, and adding another action must not lose the typed text.
    ok->setEnabled(true);
    alert->addAction(UI::AlertAction::make("取消", UI::AlertActionStyle::Cancel));
    ASSERT_TRUE(driver->tapText("确定"));
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_EQ(typed, "玩家01");
}

}
