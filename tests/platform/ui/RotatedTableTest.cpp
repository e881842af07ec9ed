/*
 * Checks a table view turned a quarter turn back so that its rows run sideways. The fixture puts
 * the strip in a window and lays it out with five rows from StripSource; the tests then compare
 * its bounds, the items' places on screen and the row a tap selects. The turn maps the table's y
 * axis to screen x, so row heights and the content offset count points from left to right.
 */
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/platform/ui/ScrollingTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// A sideways strip as the channel pages build one: a table turned a quarter turn back, its
// rows 140 apart, each holding a 130 x 55 picture turned a quarter turn forward.
class StripSource : public UI::TableViewDataSource, public UI::TableViewDelegate {
public:
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return 5; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("item");
        if (!cell) {
            cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, "item");
            // The later turn keeps the centre at (27.5, 74.5), so the picture covers x 0 to 55 and
            // y 9.5 to 139.5 of its 140-point row.
            auto picture = UI::ImageView::make({ -37.5, 47, 130, 55 });
            picture->setTransform(Gfx::AffineTransform::rotation(std::numbers::pi / 2));
            picture->setTag(7);
            cell->contentView()->addSubview(picture);
        }
        // Set on reused cells too, which would otherwise keep an earlier row's number. Rows 0 to 4
        // never clash with the picture's tag 7.
        cell->setTag(path.row);
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(UI::TableView&, const UI::IndexPath&) override { return 140; }
    void didSelectRowAtIndexPath(UI::TableView&, const UI::IndexPath& path) override { selected.push_back(path.row); }
    std::vector<std::int64_t> selected;
};

class RotatedTableTest : public ::testing::Test, public UiTests::UiFixture {
protected:
    RotatedTableTest()
    {
        strip = UI::TableView::make({ 0, 0, 55, 55 }, UI::TableViewStyle::Plain);
        strip->setTransform(Gfx::AffineTransform::rotation(-std::numbers::pi / 2));
        // Has to follow the transform: the frame is then taken as the turned box, which makes the
        // bounds 55 x 320.
        strip->setFrame({ 0, 100, 320, 55 });
        source = std::make_shared<StripSource>();
        strip->setDataSource(source);
        strip->setDelegate(source);
        window->addSubview(strip);
        strip->layoutIfNeeded();
    }
    std::shared_ptr<UI::TableView> strip;
    std::shared_ptr<StripSource> source;
};

TEST_F(RotatedTableTest, AQuarterTurnSwapsTheBoundsSoTheFrameIsTheBandOnScreen)
{
    EXPECT_EQ(strip->frame(), (Gfx::Rect { 0, 100, 320, 55 }));
    EXPECT_EQ(strip->bounds().size, (Gfx::Size { 55, 320 })) << "rows run along the band";
    EXPECT_EQ(strip->contentSize().height, 700);
}

TEST_F(RotatedTableTest, ItemsStandUprightOneEvery140PointsFromLeftToRight)
{
    for (auto& cell : strip->visibleCells()) {
        auto picture = cell->viewWithTag(7);
        ASSERT_TRUE(picture);
        Gfx::Rect onScreen = picture->convertRectTo(picture->bounds(), window.get());
        // Row 1, for example, starts at 140 and its picture 9.5 further on, at 149.5.
        double left = 140.0 * static_cast<double>(cell->tag()) + 9.5;
        EXPECT_NEAR(onScreen.x(), left, 1e-6) << "item " << cell->tag();
        EXPECT_NEAR(onScreen.y(), 100, 1e-6);
        EXPECT_NEAR(onScreen.width(), 130, 1e-6);
        EXPECT_NEAR(onScreen.height(), 55, 1e-6);
    }
}

TEST_F(RotatedTableTest, ASidewaysDragScrollsAndATapSelectsTheItemUnderTheFinger)
{
    ScrollingTests::Finger finger(window, { 300, 127 });
    finger.moveTo({ 100, 127 });
    finger.hold(0.5);
    finger.lift();
    EXPECT_GT(strip->contentOffset().y, 150) << "a drag to the left moves the rows left";
    double offset = strip->contentOffset().y;

    ScrollingTests::Finger tap(window, { 20, 127 });
    tap.lift();
    Fnd::RunLoop::main().runUntilIdle();
    ASSERT_EQ(source->selected.size(), 1u);
    // The strip starts at screen x 0, so the tap lands at offset + 20 along the rows; an offset of
    // 190 gives 210 / 140, cut down to row 1.
    EXPECT_EQ(source->selected[0], static_cast<std::int64_t>((offset + 20) / 140));
}

}
