/*
 * Checks the text and border helpers of ToolClass. Attributed strings are probed index by index,
 * just inside and just outside the styled range. Text heights are compared with a line count and
 * with a direct TextLayout measurement, and the dashed border is read back from the shape layer it
 * leaves in the view.
 */
#include "kernel/util/ToolClass.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolClassText, ColourAndFontOnAUtf16Range)
{
    // "价格：99元": the price starts at UTF-16 index 3.
    auto coloured = ToolClass::labelColor("价格：99元", Gfx::Color::rgb(0xFF0000), 2, 3);
    EXPECT_EQ(coloured.string(), "价格：99元");
    // The last two arguments are length and start, in that order: 2 and 3 cover indexes 3 and 4.
    // Indexes 2 and 5 are the neighbours that must stay uncoloured.
    EXPECT_FALSE(coloured.attributesAt(2).color);
    EXPECT_EQ(coloured.attributesAt(3).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_EQ(coloured.attributesAt(4).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_FALSE(coloured.attributesAt(5).color);

    // The emoji takes two UTF-16 units, indexes 1 and 2, so a length of 2 covers it whole and "b"
    // at index 3 stays outside.
    auto bold = ToolClass::labelFont("a😀b", Gfx::Font::boldSystem(12), 2, 1);
    EXPECT_EQ(bold.attributesAt(1).font, Gfx::Font::boldSystem(12));
    EXPECT_FALSE(bold.attributesAt(3).font);

    // A range of length 1 does not fit into nil or empty text; the result must be an empty string.
    EXPECT_TRUE(ToolClass::labelColor(Fnd::Str(), Gfx::Color::black(), 1, 0).isEmpty());
    EXPECT_TRUE(ToolClass::labelFont("", Gfx::Font::system(12), 1, 0).isEmpty());
}

TEST(ToolClassText, LineSpacedTextMeasuresWithCharacterWrapping)
{
    TestSupport::TestEnvironment environment;
    auto font = Gfx::Font::system(14);
    auto attributed = ToolClass::getAttributedStringWithLineSpace(6, 1.5, font, "礼包内容");
    auto attributes = attributed.attributesAt(0);
    ASSERT_TRUE(attributes.paragraph);
    EXPECT_EQ(attributes.paragraph->lineSpacing, 6);
    EXPECT_EQ(attributes.paragraph->lineBreakMode, Gfx::LineBreakMode::CharWrap);
    EXPECT_EQ(attributes.paragraph->alignment, Gfx::TextAlignment::Left);
    EXPECT_EQ(attributes.kern, 1.5);
    EXPECT_EQ(attributes.font, font);

    const std::string text = "一段很长的游戏介绍文字，用来看看换行以后的高度是不是把行距算进去了。";
    Gfx::Size oneLine = ToolClass::getSpaceLabelHeight("一", font, 100, 0, 6);
    Gfx::Size wrapped = ToolClass::getSpaceLabelHeight(text, font, 100, 0, 6);
    EXPECT_LE(wrapped.width, 100);
    // Spacing lies between lines only, so n lines are n * h + (n - 1) * 6 high, and adding 6 to
    // both heights makes their ratio n. With h = 16, three lines are 60 high and 66 / 22 = 3.
    int lines = static_cast<int>(std::lround((wrapped.height + 6) / (oneLine.height + 6)));
    EXPECT_GT(lines, 2);
    EXPECT_NEAR(wrapped.height, lines * oneLine.height + (lines - 1) * 6, 1e-6);
    EXPECT_EQ(wrapped, Gfx::TextLayout::measure(text, font, { 100, 1000 }, 0, 6, Gfx::LineBreakMode::CharWrap));

    EXPECT_EQ(ToolClass::getSpaceLabelHeight(Fnd::Json::null(), font, 100, 0, 6), (Gfx::Size { 0, 0 }));
}

TEST(ToolClassText, DashedBorderFollowsTheLongerSide)
{
    TestSupport::TestEnvironment environment;
    auto wide = UI::View::make({ 0, 0, 200, 1 });
    ToolClass::addBorderToLayer(wide, Gfx::Color::rgb(0xDDDDDD));
    ToolClass::addBorderToLayer(wide, Gfx::Color::rgb(0xDDDDDD));
    // A second call adds another layer and does not replace the first.
    ASSERT_EQ(wide->layer().sublayers().size(), 2u);
    auto line = std::dynamic_pointer_cast<UI::ShapeLayer>(wide->layer().sublayers()[0]);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame(), wide->bounds());
    EXPECT_EQ(line->strokeColor(), Gfx::Color::rgb(0xDDDDDD));
    EXPECT_TRUE(line->fillColor().isClear());
    EXPECT_EQ(line->lineDashPattern(), (std::vector<double> { 3, 1 }));
    EXPECT_EQ(line->lineWidth(), 1);
    // The last path element holds the end of the line: a 200 × 1 view is crossed to (200, 0), the
    // 1 × 50 view below to (0, 50).
    auto wideEnd = line->path().elements().back().points[0];
    EXPECT_EQ(wideEnd, (Gfx::Point { 200, 0 }));

    auto tall = UI::View::make({ 0, 0, 1, 50 });
    ToolClass::addBorderToLayer(tall, Gfx::Color::black());
    auto tallLine = std::dynamic_pointer_cast<UI::ShapeLayer>(tall->layer().sublayers()[0]);
    ASSERT_TRUE(tallLine);
    EXPECT_EQ(tallLine->path().elements().back().points[0], (Gfx::Point { 0, 50 }));
}

}
