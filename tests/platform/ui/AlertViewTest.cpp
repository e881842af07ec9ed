#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "tests/platform/ui/ControllerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ControllerTests::ControllerFixture;

class RecordingAlertDelegate : public UI::AlertViewDelegate {
public:
    void alertViewClickedButtonAtIndex(UI::AlertView& alert, int index) override
    {
        clicked.push_back({ alert.buttonTitleAtIndex(index).utf8(), index });
    }
    std::vector<std::pair<std::string, int>> clicked;
};

class AlertViewTest : public ::testing::Test, public ControllerFixture { };

// The cancel button is index 0 and the others follow; without a cancel button the others
// start at 0. A tap tells the delegate the index after the alert has gone, and the alert
// lives while it is shown although nobody else holds it.
TEST_F(AlertViewTest, ButtonsAnswerTheDelegateByIndex)
{
    struct Case {
        const char* cancel;
        std::vector<Fnd::Str> others;
        const char* tapped;
        int index;
    };
    const Case cases[] = {
        { "不可以", { "朕准了" }, "朕准了", 1 },
        { "不可以", { "朕准了" }, "不可以", 0 },
        { nullptr, { "好", "再看看" }, "再看看", 1 },
        { "关闭", {}, "关闭", 0 },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        auto root = screen("Root");
        setRoot(root);
        auto delegate = std::make_shared<RecordingAlertDelegate>();
        {
            auto alert = UI::AlertView::make("提示", "内容", delegate, c.cancel ? Fnd::Str(c.cancel) : Fnd::Str(), c.others);
            EXPECT_EQ(alert->cancelButtonIndex(), c.cancel ? 0 : -1);
            EXPECT_EQ(alert->buttonTitleAtIndex(alert->numberOfButtons()), Fnd::Str());
            ASSERT_TRUE(alert->show());
            EXPECT_TRUE(alert->isVisible());
        }
        ASSERT_TRUE(driver->runUntilIdle());
        ASSERT_TRUE(driver->tapText(c.tapped));
        ASSERT_TRUE(driver->runUntilIdle());
        ASSERT_EQ(delegate->clicked.size(), 1u);
        EXPECT_EQ(delegate->clicked[0].first, c.tapped);
        EXPECT_EQ(delegate->clicked[0].second, c.index);
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

// A delegate that went away is not called; the alert still closes.
TEST_F(AlertViewTest, AGoneDelegateIsNotCalled)
{
    auto root = screen("Root");
    setRoot(root);
    auto delegate = std::make_shared<RecordingAlertDelegate>();
    auto alert = UI::AlertView::make("提示", "内容", delegate, "关闭");
    ASSERT_TRUE(alert->show());
    delegate.reset();
    ASSERT_TRUE(driver->runUntilIdle());
    alert->dismissWithClickedButtonIndex(0, false);
    ASSERT_TRUE(driver->runUntilIdle());
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}
