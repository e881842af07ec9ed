/*
 * Checks two base classes for screens: a table cell that builds its subviews once, with its
 * identifier already set, and a scroll view that moves along with one nested in it. The cell test
 * watches the factory through a subclass that records what it saw. The scrolling test drags
 * through the driver and compares content offsets, with a plain scroll view as the counter-case.
 */
#include "core/screens/BaseScrollView.h"
#include "core/screens/BaseTableViewCell.h"
#include "platform/ui/ScrollView.h"
#include "tests/core/screens/ScreensFixture.h"

#include <string>

namespace BaseViewsTests {

class CountingCell : public BaseTableViewCell {
public:
    void initSubview() override
    {
        // A virtual call made in the base constructor would not reach this override, so a count of
        // 1 also shows that the factory calls it on the finished object.
        ++subviewBuilds;
        // The cell is already set up when its subviews are built.
        identifierSeen = reuseIdentifier();
    }
    int subviewBuilds { 0 };
    std::string identifierSeen;
};

TEST(BaseTableViewCellTest, MadeWithAnIdentifierBuildsItsSubviewsOnce)
{
    TestSupport::TestEnvironment environment;
    auto cell = BaseTableViewCell::makeWithReuseIdentifier<CountingCell>("gameCell");
    EXPECT_EQ(cell->subviewBuilds, 1);
    EXPECT_EQ(cell->identifierSeen, "gameCell");
    EXPECT_EQ(cell->reuseIdentifier(), "gameCell");
    EXPECT_EQ(cell->style(), UI::TableViewCellStyle::Default);
}

class NestedScrolling : public ScreensTests::ScreensFixture { };

// A vertical page inside a vertical outer scroll view; a drag inside the page.
TEST_F(NestedScrolling, OuterBaseScrollViewMovesTogetherWithTheInnerPage)
{
    struct Case {
        const char* name;
        bool base;
        bool outerMoves;
    };
    const Case cases[] = {
        { "plain outer scroll view: only the page moves", false, false },
        { "base scroll view: both move", true, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::shared_ptr<UI::ScrollView> outer
            = test.base ? BaseScrollView::make({ 0, 0, 375, 812 }) : UI::ScrollView::make({ 0, 0, 375, 812 });
        outer->setContentSize({ 375, 2000 });
        auto page = UI::ScrollView::make({ 0, 300, 375, 400 });
        page->setContentSize({ 375, 3000 });
        outer->addSubview(page);
        window->addSubview(outer);
        settle();

        // The finger moves up 150 points and stays within the page, which covers y 300 to 700.
        // Both views have room to scroll: 2000 - 812 = 1188 points outside and 3000 - 400 = 2600
        // inside.
        driver->drag({ 200, 600 }, { 200, 450 }, 0.3);
        EXPECT_GT(page->contentOffset().y, 0);
        EXPECT_EQ(outer->contentOffset().y > 0, test.outerMoves);
        settle();
        outer->removeFromSuperview();
    }
}

}
