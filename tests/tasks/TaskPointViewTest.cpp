/*
 * Checks the points header's layout, its balance label and its two buttons. A header is put on a
 * pushed blank page, and one test drives it in order: the starting frames, a long and a short
 * balance, taps without and with blocks, then the shadow colour.
 */
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tasks/TaskPointView.h"
#include "tests/tasks/TaskCentreFixture.h"

#include <vector>

namespace TaskCentreTests {
namespace {

class TaskPointViewTest : public TaskCentreFixture {
protected:
    std::shared_ptr<TaskPointView> header(double height)
    {
        // The header goes on a pushed page so that the driver can tap its buttons, and the test
        // gives it the screen's full width, from which the label's limit is reckoned.
        auto page = BaseVC::make();
        push(page);
        auto made = TaskPointView::make({ 0, 0, UI::Screen::main().width(), height });
        page->view()->addSubview(made);
        return made;
    }
};

// The card sits 65 above the header's bottom; the balance label fits its text up to W − 225
// and the refresh button follows it; the buttons run the owner's blocks, or nothing.
TEST_F(TaskPointViewTest, TheBalanceWidensAndShrinksAndTheButtonsRunTheirBlocks)
{
    const double W = UI::Screen::main().width();
    auto view = header(300);
    // The header is 300 high, so the card starts at 300 − 65 = 235.
    EXPECT_EQ(view->pointView->frame().origin.y, 235);
    EXPECT_EQ(view->pointLab->text().utf8(), "0");
    EXPECT_EQ(view->pointLab->frame().size.width, 60);

    view->pointLab->setText(Fnd::Str("123456789012345678901234567890"));
    view->setPoint(Fnd::Str("123456789012345678901234567890"));
    EXPECT_GT(view->pointLab->frame().size.width, 60);
    EXPECT_LE(view->pointLab->frame().size.width, W - 225);
    EXPECT_EQ(view->refreshBtn->frame().origin.x, view->pointLab->frame().maxX() + 5);
    // The label must shrink as well as grow: one digit has to take less than 20, though the
    // starting text had 60.
    view->pointLab->setText(Fnd::Str("5"));
    view->setPoint(Fnd::Str("5"));
    EXPECT_LT(view->pointLab->frame().size.width, 20);
    EXPECT_EQ(view->refreshBtn->frame().origin.x, view->pointLab->frame().maxX() + 5);
    EXPECT_EQ(view->point.utf8(), "5");

    // Each block adds its name, so one vector shows both that it ran and in which order.
    std::vector<std::string> runs;
    ASSERT_TRUE(driver->tap(view->refreshBtn));
    ASSERT_TRUE(driver->tap(view->shopBtn));
    EXPECT_TRUE(runs.empty()) << "no blocks, nothing";
    view->refreshClick = [&] { runs.push_back("refresh"); };
    view->shopClick = [&] { runs.push_back("shop"); };
    driver->advance(0.3); // past the buttons' repeated-tap guard
    ASSERT_TRUE(driver->tap(view->refreshBtn));
    ASSERT_TRUE(driver->tap(view->shopBtn));
    EXPECT_EQ(runs, (std::vector<std::string> { "refresh", "shop" }));

    view->setColor(Gfx::Color::rgb(0x8CAFFF));
    EXPECT_EQ(view->pointView->layer().shadowColor(), Gfx::Color::rgb(0x8CAFFF));
    EXPECT_EQ(view->pointView->layer().shadowOpacity(), 0.3);
    EXPECT_EQ(view->pointView->layer().shadowRadius(), 3);
}

}
}
