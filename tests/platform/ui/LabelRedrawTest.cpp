/*
 * Checks that text layout kept between draws never shows through as a stale picture or a stale
 * size. Each label case is drawn once, changed, drawn again and compared bitmap by bitmap with a
 * new label that got the same change before its first draw. A second test does the same for
 * measured sizes. The table test covers the matching rule for cells: after a reload, the rows
 * still shown must get the same cell objects back.
 */
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const char* const redrawLongText = "第 1 款 Game 游戏名称";

// Long text is cut at the width; two lines fit in the height.
void configureRedrawLabel(UI::Label& label, const char* text = redrawLongText)
{
    // The frame ends at x 100 and y 55, inside the 120 by 60 root, so the whole label is in the
    // picture.
    label.setFrame({ 10, 5, 90, 50 });
    label.setFont(Gfx::Font::system(15));
    label.setText(text);
}

// The label alone on a white root, at 2x.
Gfx::Bitmap renderRedrawLabel(const std::shared_ptr<UI::Label>& label)
{
    auto root = UI::View::make({ 0, 0, 120, 60 });
    root->setBackgroundColor(Gfx::Color::whiteColor());
    root->addSubview(label);
    Gfx::Bitmap bitmap = UI::ViewRenderer::render(*root, 2);
    // The root lives only for this call, while the caller may change the label and draw it again
    // under a new root.
    label->removeFromSuperview();
    return bitmap;
}

// One change to a label. changesPicture says whether the result must differ from the unchanged
// label, and baseText is the text shown before the change.
struct LabelChange {
    const char* name;
    std::function<void(UI::Label&)> apply;
    bool changesPicture { true };
    const char* baseText { redrawLongText };
};

class ReloadRowSource : public UI::TableViewDataSource {
public:
    std::int64_t numberOfRowsInSection(UI::TableView&, std::int64_t) override { return rows; }
    std::shared_ptr<UI::TableViewCell> cellForRowAtIndexPath(UI::TableView& table, const UI::IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        // A new cell is made only when the table has none to reuse under this identifier.
        if (!cell)
            cell = UI::TableViewCell::make(UI::TableViewCellStyle::Default, "row");
        // Set on reused cells too, since they may still carry the text of another row.
        cell->textLabel()->setText("row " + std::to_string(path.row));
        return cell;
    }
    std::int64_t rows { 5 };
};

}

// A label drawn once keeps its laid-out text; whatever changes afterwards must show in the
// next picture exactly as a fresh label with the final values draws it.
TEST(LabelRedrawTest, ChangesAfterADrawShowAsOnAFreshLabel)
{
    Gfx::TextAttributes boldFont;
    boldFont.font = Gfx::Font::boldSystem(20);
    Gfx::AttributedText bold("第 1 款 Game 游戏名称");
    bold.addAttributes({ 0, 3 }, boldFont);
    // The alignment case starts from "Game" because the long text is cut at the width and leaves
    // hardly any room to shift, while the short word clearly moves to the right.
    const LabelChange changes[] = {
        { "text", [](UI::Label& l) { l.setText("第 2 款"); } },
        { "font", [](UI::Label& l) { l.setFont(Gfx::Font::system(11)); } },
        { "colour", [](UI::Label& l) { l.setTextColor(Gfx::Color::rgb(0xFF0000)); } },
        { "alignment", [](UI::Label& l) { l.setTextAlignment(Gfx::TextAlignment::Right); }, true, "Game" },
        { "lines", [](UI::Label& l) { l.setNumberOfLines(0); } },
        { "line break mode", [](UI::Label& l) { l.setLineBreakMode(Gfx::LineBreakMode::TruncateHead); } },
        { "width",
            [](UI::Label& l) {
                l.setFrame({ 10, 5, 50, 40 });
            } },
        { "attributed text of the same string", [&](UI::Label& l) { l.setAttributedText(bold); } },
        { "measured unbounded in between",
            [](UI::Label& l) {
                // Measuring without a limit must not leave the unbounded layout behind for the
                // next draw, so the picture has to stay as it was.
                l.sizeThatFits({ 0, 0 });
            },
            false },
        { "shrinking to fit", [](UI::Label& l) { l.setAdjustsFontSizeToFitWidth(true); } },
        { "shrinking, then a wider frame",
            [](UI::Label& l) {
                l.setAdjustsFontSizeToFitWidth(true);
                l.sizeThatFits({ 0, 0 });
                // The smaller font found for 90 points of width must be worked out again for 120.
                l.setFrame({ 0, 5, 120, 50 });
            } },
        { "shrinking, then a shorter text",
            [](UI::Label& l) {
                l.setAdjustsFontSizeToFitWidth(true);
                l.setText("第 1 款 Game");
            } },
        { "shrinking, then a larger minimum scale",
            [](UI::Label& l) {
                l.setAdjustsFontSizeToFitWidth(true);
                // With a 15 point font the size may now drop only to 15 * 0.9 = 13.5.
                l.setMinimumScaleFactor(0.9);
            } },
        { "two lines, measured narrower in between",
            [](UI::Label& l) {
                l.setNumberOfLines(2);
                // The layout made for 30 points must not be used to draw at the frame's 90.
                l.sizeThatFits({ 30, 0 });
            } },
    };
    TestSupport::TestEnvironment environment;
    for (auto& change : changes) {
        auto baseLabel = UI::Label::make();
        configureRedrawLabel(*baseLabel, change.baseText);
        Gfx::Bitmap base = renderRedrawLabel(baseLabel);

        auto reused = UI::Label::make();
        configureRedrawLabel(*reused, change.baseText);
        // This draw gives the label its layout before the change, and also shows that equal labels
        // give equal bitmaps.
        ASSERT_TRUE(renderRedrawLabel(reused) == base) << change.name;
        change.apply(*reused);

        auto fresh = UI::Label::make();
        configureRedrawLabel(*fresh, change.baseText);
        // Applied before this label's first draw, so no earlier picture can influence the expected
        // one.
        change.apply(*fresh);
        Gfx::Bitmap expected = renderRedrawLabel(fresh);
        // Guards the case itself: if a change had no visible effect, the comparison below would
        // pass even with a stale layout.
        EXPECT_EQ(expected != base, change.changesPicture) << change.name;
        EXPECT_TRUE(renderRedrawLabel(reused) == expected) << change.name;
    }
}

TEST(LabelRedrawTest, MeasureFollowsTextAndFontSetAfterADraw)
{
    TestSupport::TestEnvironment environment;
    auto label = UI::Label::make();
    configureRedrawLabel(*label);
    Gfx::Size first = label->sizeThatFits({ 0, 0 });
    renderRedrawLabel(label);

    label->setText("第 1 款 Game 游戏名称 加长");
    Gfx::Size longer = label->sizeThatFits({ 0, 0 });
    EXPECT_GT(longer.width, first.width);
    label->setFont(Gfx::Font::system(30));
    // Compared with the size measured just before, so a size kept from the 15 point font would
    // fail.
    EXPECT_GT(label->sizeThatFits({ 0, 0 }).height, longer.height);
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({ 0, 0 }), (Gfx::Size { 0, 0 }));
}

// After reloadData a row that is shown again gets back the cell it had, so its labels keep
// their laid-out text.
TEST(TableReloadTest, RowsShownAgainGetTheirOwnCells)
{
    UiTests::UiFixture fixture;
    auto table = UI::TableView::make({ 0, 0, 320, 480 });
    auto source = std::make_shared<ReloadRowSource>();
    table->setDataSource(source);
    fixture.window->addSubview(table);
    table->layoutIfNeeded();
    auto before = table->visibleCells();
    ASSERT_EQ(before.size(), 5u);

    table->reloadData();
    table->layoutIfNeeded();
    // Compares the shared pointers in order, so equal looking but newly made cells would fail.
    EXPECT_EQ(table->visibleCells(), before);

    // With two rows gone, rows 0 to 2 must still keep their own cells and not take those of rows 3
    // and 4.
    source->rows = 3;
    table->reloadData();
    table->layoutIfNeeded();
    auto after = table->visibleCells();
    ASSERT_EQ(after.size(), 3u);
    for (size_t row = 0; row < after.size(); ++row) {
        EXPECT_EQ(after[row], before[row]) << row;
        EXPECT_EQ(after[row]->textLabel()->text(), "row " + std::to_string(row));
    }
}
