/*
 * Checks how a label with tappable ranges behaves inside a table row. Touches are sent through the
 * window, so link and row compete for them as they would in use: a tap on a link must run its
 * action and leave the row unselected, and a tap on other text must select the row. Link actions
 * are queued, so the tests turn the loop once before they look at what fired.
 */
#include "platform/ui/LinkLabel.h"
#include "platform/ui/TableView.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One row holding a link label: "甲回复乙：好的" with the links 甲 (0) and 乙： (1).
class LinkRows : public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    // The single row keeps its label in a field so that tests can reach it. The link actions
    // append to fired through this object, so it has to outlive any action still waiting in the
    // loop.
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 1; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override
    {
        auto cell = UI::TableViewCell::make();
        label = UI::LinkLabel::make({ 10, 0, 300, 30 });
        label->setFont(Gfx::Font::system(13));
        label->setAttributedText(Gfx::AttributedText("甲回复乙：好的"));
        label->addLink({ 0, 1 }, Gfx::Color::rgb(0x306CA3), Gfx::Color::clear(), [this] { fired.push_back(0); });
        // Start 3 and length 2 cover 乙 and the colon, indexes 3 and 4; index 5 is plain text
        // again.
        label->addLink({ 3, 2 }, Gfx::Color::rgb(0x306CA3), Gfx::Color::clear(), [this] { fired.push_back(1); });
        cell->contentView()->addSubview(label);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 30; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath& path) override { selected.push_back(path.row); }

    std::shared_ptr<UI::LinkLabel> label;
    std::vector<int> fired;
    std::vector<std::int64_t> selected;
};

class LinkLabelTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    LinkLabelTest()
    {
        table = UI::TableView::make({ 0, 0, 320, 200 });
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        // Makes the table ask for its cell now; until then rows->label is null and pointOver
        // cannot be used.
        table->layoutIfNeeded();
    }

    // A window point over the character at a UTF-16 index of the label.
    Gfx::Point pointOver(size_t index)
    {
        // Walks along the middle of the 30 point high label in half-point steps until the hit test
        // reports the index. The quarter point added to the result moves it off the left edge of
        // the character. If nothing matches, the test is marked as failed and the origin is
        // returned.
        for (double x = 0; x < 300; x += 0.5) {
            if (rows->label->characterIndexAt({ x, 15 }) == index)
                return rows->label->convertPointTo({ x + 0.25, 15 }, nullptr);
        }
        ADD_FAILURE() << "no point over index " << index;
        return {};
    }

    std::shared_ptr<LinkRows> rows { std::make_shared<LinkRows>() };
    std::shared_ptr<UI::TableView> table;
};

TEST_F(LinkLabelTest, ALinkRunsItsActionOnALaterTurnAndTheRestSelectsTheRow)
{
    ASSERT_TRUE(rows->label);
    EXPECT_EQ(rows->label->attributedText()->attributesAt(3).color, Gfx::Color::rgb(0x306CA3));
    EXPECT_FALSE(rows->label->attributedText()->attributesAt(5).color.has_value());

    tap(pointOver(4));
    EXPECT_TRUE(rows->fired.empty()) << "never inside the touch handling";
    loop().runOnce();
    EXPECT_EQ(rows->fired, std::vector<int>({ 1 }));
    EXPECT_TRUE(rows->selected.empty());

    tap(pointOver(6));
    loop().runOnce();
    EXPECT_EQ(rows->fired, std::vector<int>({ 1 }));
    EXPECT_EQ(rows->selected, std::vector<std::int64_t>({ 0 }));

    // The range has to match a link exactly: { 0, 1 } is one, while { 0, 2 } starts at the same
    // place but is refused.
    EXPECT_TRUE(rows->label->tapLink({ 0, 1 }));
    EXPECT_FALSE(rows->label->tapLink({ 0, 2 }));
    loop().runOnce();
    EXPECT_EQ(rows->fired, std::vector<int>({ 1, 0 }));
}

TEST_F(LinkLabelTest, ThePressShowsWhileTheFingerStaysAndALiftElsewhereDoesNothing)
{
    const double now = loop().clock().now();
    auto touch = UI::Touch::make(window, pointOver(0), now);
    auto down = UI::Event::make(now);
    down->allTouches = { touch };
    window->sendEvent(*down);
    EXPECT_EQ(rows->label->pressedLink(), std::optional<size_t>(0));
    // The press colour given to addLink is clear, so the sign of a press is that a background is
    // set at all, not how it looks.
    EXPECT_EQ(rows->label->attributedText()->attributesAt(0).backgroundColor, Gfx::Color::clear());

    touch->moveTo(pointOver(6), now);
    touch->setPhase(UI::Touch::Phase::Moved);
    // The event holds the same touch object, so the new position and phase reach the window
    // without building another event.
    window->sendEvent(*down);
    EXPECT_FALSE(rows->label->pressedLink());
    EXPECT_FALSE(rows->label->attributedText()->attributesAt(0).backgroundColor.has_value());
    touch->setPhase(UI::Touch::Phase::Ended);
    window->sendEvent(*down);
    loop().runOnce();
    EXPECT_TRUE(rows->fired.empty());
    // The touch began on a link and ended on plain text, which counts neither as a link tap nor as
    // a row selection.
    EXPECT_TRUE(rows->selected.empty());

    // New text, no links.
    rows->label->setAttributedText(Gfx::AttributedText("甲回复乙：好的"));
    EXPECT_TRUE(rows->label->links().empty());
    EXPECT_FALSE(rows->label->tapLink({ 0, 1 }));
}

}
