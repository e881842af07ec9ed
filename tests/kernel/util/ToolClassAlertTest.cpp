/*
 * Checks the alert that ToolClass::alert builds from a message, a title and a button text, without
 * putting it on screen.
 */
#include "kernel/util/ToolClass.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolClassAlert, MakesALeftAlignedAlertWithOneCancelAction)
{
    TestSupport::TestEnvironment test;
    auto alert = ToolClass::alert("内容", "标题", "取消");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "标题");
    EXPECT_EQ(alert->message(), "内容");
    EXPECT_EQ(alert->preferredStyle(), UI::AlertControllerStyle::Alert);
    EXPECT_EQ(alert->messageAlignment(), Gfx::TextAlignment::Left);
    // Stops the test here when the count is off, because the next two checks index action 0.
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "取消");
    EXPECT_EQ(alert->actions()[0]->style(), UI::AlertActionStyle::Cancel);
    EXPECT_FALSE(alert->presentingViewController());
}

}
