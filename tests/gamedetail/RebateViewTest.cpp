/*
 * Drives the rebate block of a game page through its text and its fold button. block() makes a
 * view from two HTML fragments, and Container stands in for the page, recording what the view
 * reports through its delegate. One test compares the plain text left after the markup is read;
 * the other toggles the block with and without a delegate and adds up the reported height changes.
 */
#include "kernel/models/GameModel.h"
#include "screenparts/views/CheckAllBtn.h"
#include "platform/ui/Label.h"
#include "gamedetail/RebateView.h"
#include "gamedetail/RebateViewDelegate.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace RebateDetailTests {

namespace {

class Container : public RebateViewDelegate {
public:
    void showMoreRebate(double delta, const char* name) override
    {
        changes.push_back(delta);
        // Stored as std::string, so the later comparison is by content and does not depend on how
        // long the caller's pointer lives.
        names.push_back(name);
    }
    void rebateView_toApply() override { ++applies; }

    std::vector<double> changes;
    std::vector<std::string> names;
    int applies { 0 };
};

std::shared_ptr<RebateView> block(const char* flash, const char* content)
{
    auto game = GameModel::modelWithDict(Fnd::Json::object({ { "gameid", "101" }, { "game_type", 1 },
        { "rebate_flash_content", flash }, { "rebate_content", content } }));
    return RebateView::make({ 16, 0, 343, 165 }, game);
}

}

// Either fragment alone is shown; markup that does not parse shows its text.
TEST(RebateViewTest, FragmentsAndBrokenMarkup)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* flash;
        const char* content;
        const char* shown;
    };
    // The flash fragment comes first and the two are joined with nothing between them: "限时" and
    // "常驻" give "限时常驻". The last row leaves a div and a span open and closes a b that was not
    // opened; the tags vanish, but "<<10%" is no tag and stays as text.
    const Case cases[] = {
        { "", "<p>充值返利10%</p>", "充值返利10%" },
        { "<b>限时</b>翻倍", "", "限时翻倍" },
        { "限时", "常驻", "限时常驻" },
        { "<div>单日<span style=\"color:#f00\">满100", "</b>返<<10%", "单日满100返<<10%" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shown);
        auto view = block(test.flash, test.content);
        ASSERT_TRUE(view->textLabel());
        EXPECT_EQ(view->textLabel()->attributedText()->string(), test.shown);
    }
}

// Unfold then fold: the container hears changes that sum to zero, named "rebate"; without a
// container the block still folds.
TEST(RebateViewTest, ChangesSumToZero)
{
    TestSupport::TestEnvironment environment;
    auto view = block("", "短");
    auto container = std::make_shared<Container>();
    view->delegate = container;
    view->toggle();
    view->toggle();
    ASSERT_EQ(container->changes.size(), 2u);
    // The sign is fixed as well as the sum: for this one-character text the first toggle reports a
    // negative change and the second its exact opposite.
    EXPECT_LT(container->changes[0], 0);
    EXPECT_DOUBLE_EQ(container->changes[0] + container->changes[1], 0);
    EXPECT_EQ(container->names, (std::vector<std::string> { "rebate", "rebate" }));
    view->toApply();
    EXPECT_EQ(container->applies, 1);

    view->delegate.reset();
    view->toggle();
    // This is the third toggle, so the button is selected again; the recorded changes stay at two
    // because the delegate is gone.
    EXPECT_TRUE(view->moreBtn()->isSelected());
    EXPECT_EQ(container->changes.size(), 2u);
}

}
