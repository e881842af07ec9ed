#include "platform/render/FontFitting.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "tests/support/LabelInk.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using TestSupport::LabelInk;

struct FitCase {
    const char* name;
    Gfx::Rect frame;
    Gfx::Font font;
    int lines;
    Gfx::TextAlignment alignment;
    std::string text;
    std::optional<Gfx::AttributedText> attributed;
};

// "￥" in a smaller font before the digits.
Gfx::AttributedText price(const std::string& text)
{
    Gfx::TextAttributes sign;
    sign.font = Gfx::Font::system(10);
    Gfx::AttributedText attributed(text);
    attributed.addAttributes({ 0, 1 }, sign);
    return attributed;
}

}

// A text longer than its label is drawn whole in a smaller font: its ink stays inside the frame,
// matches the whole text drawn in the reported font (nothing cut with an ellipsis), and half a
// point larger it would not have fitted.
TEST(LabelFitting, LongTextShrinksUntilItShowsWholeInsideTheFrame)
{
    TestSupport::TestEnvironment environment;
    const FitCase cases[] = {
        { "game name, one line", { 10, 20, 150, 25 }, Gfx::Font::boldSystem(16), 1, Gfx::TextAlignment::Left, "星河战纪：无尽的远征豪华版", {} },
        { "latin title, centred", { 10, 20, 100, 20 }, Gfx::Font::named("HelveticaNeue", 14), 1, Gfx::TextAlignment::Center,
            "Limited offer for everyone", {} },
        { "price with a small sign", { 10, 20, 60, 20 }, Gfx::Font::system(16), 1, Gfx::TextAlignment::Right, "", price("￥1234567") },
        { "lines in a box", { 10, 20, 120, 42 }, Gfx::Font::system(15), 0, Gfx::TextAlignment::Center,
            "绑定手机后即可领取海量礼包福利，每天都有新礼包等你来领取！", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = UI::Label::make(c.frame);
        label->setFont(c.font);
        label->setNumberOfLines(c.lines);
        label->setTextAlignment(c.alignment);
        if (c.attributed)
            label->setAttributedText(*c.attributed);
        else
            label->setText(c.text);
        // Unshrunk, the text is cut.
        EXPECT_EQ(label->drawnFont(), c.font);
        const LabelInk cut = LabelInk::of(*label);
        EXPECT_LT(cut.pixels, LabelInk::whole(*label, c.font).pixels * 0.95);

        label->setAdjustsFontSizeToFitWidth(true);
        const Gfx::Font drawn = label->drawnFont();
        EXPECT_LT(drawn.size, c.font.size);
        EXPECT_GE(drawn.size, c.font.size * label->minimumScaleFactor());
        EXPECT_EQ(drawn.name, c.font.name);
        EXPECT_EQ(drawn.weight, c.font.weight);
        // On the half-point grid.
        EXPECT_NEAR(std::fmod(drawn.size, Gfx::FontFitting::sizeStep), 0, 1e-9);

        const LabelInk ink = LabelInk::of(*label);
        ASSERT_GT(ink.pixels, 30);
        EXPECT_TRUE(ink.insideBounds(*label)) << ink.left << " " << ink.right << " " << ink.top << " " << ink.bottom;
        // The whole text: as much ink, as wide, as the text drawn whole in that font.
        const LabelInk whole = LabelInk::whole(*label, drawn);
        EXPECT_NEAR(ink.pixels, whole.pixels, whole.pixels * 0.02);
        EXPECT_NEAR(ink.right - ink.left, whole.right - whole.left, 1);
        // What the renderer draws is that picture.
        auto root = UI::View::make({ 0, 0, 200, 100 });
        root->addSubview(label);
        Gfx::Bitmap bitmap = UI::ViewRenderer::render(*root, 2);
        int rendered = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                rendered += bitmap.rgba(x, y).a != 0 ? 1 : 0;
        EXPECT_EQ(rendered, ink.pixels);

        // The layout the fit leaves lays the text out at the scale it returns.
        Gfx::TextLayout fitted;
        fitted.setNumberOfLines(c.lines);
        fitted.setLineBreakMode(Gfx::LineBreakMode::TruncateTail);
        const double scale = Gfx::FontFitting::fit(fitted, c.font, label->attributedText(), c.text, c.lines, c.frame.size, 0.5);
        EXPECT_DOUBLE_EQ(scale * c.font.size, drawn.size);
        Gfx::TextLayout fresh;
        fresh.setNumberOfLines(c.lines);
        fresh.setLineBreakMode(Gfx::LineBreakMode::TruncateTail);
        Gfx::FontFitting::setText(fresh, c.font, label->attributedText(), c.text, scale);
        fresh.setMaxSize(c.frame.size);
        EXPECT_EQ(fitted.measure(), fresh.measure());

        // The largest size that fits: half a point larger, the whole text would not show.
        Gfx::TextLayout layout;
        layout.setNumberOfLines(c.lines);
        layout.setLineBreakMode(Gfx::LineBreakMode::TruncateTail);
        Gfx::FontFitting::setText(layout, c.font, label->attributedText(), c.text, (drawn.size + Gfx::FontFitting::sizeStep) / c.font.size);
        layout.setMaxSize(c.lines == 1 ? Gfx::Size {} : c.frame.size);
        if (c.lines == 1)
            EXPECT_GT(layout.measure().width, c.frame.width());
        else
            EXPECT_LT(layout.lineCount(), layout.totalLineCount());
    }
}

// A text that fits keeps its font; one too long for the minimum scale is drawn at the minimum and
// cut there, still inside the frame; the fit follows the minimum, the frame and the text, while
// sizes stay the text's own.
TEST(LabelFitting, FontStaysBetweenTheMinimumAndItsOwnSize)
{
    TestSupport::TestEnvironment environment;
    auto label = UI::Label::make({ 0, 0, 120, 20 });
    label->setFont(Gfx::Font::system(16));
    label->setAdjustsFontSizeToFitWidth(true);
    EXPECT_EQ(label->minimumScaleFactor(), 0.5);
    label->setText("短标题");
    EXPECT_EQ(label->drawnFont(), Gfx::Font::system(16));

    label->setText("这是一个非常非常非常非常非常非常长的游戏名称");
    EXPECT_EQ(label->drawnFont().size, 8);
    const LabelInk floor = LabelInk::of(*label);
    EXPECT_TRUE(floor.insideBounds(*label));
    EXPECT_LT(floor.pixels, LabelInk::whole(*label, Gfx::Font::system(8)).pixels * 0.95);

    label->setMinimumScaleFactor(0.3);
    EXPECT_LT(label->drawnFont().size, 8);
    EXPECT_GE(label->drawnFont().size, 16 * 0.3);

    const Gfx::Size natural = label->sizeThatFits({ 0, 0 });
    EXPECT_GT(natural.width, 120);
    label->setFrame({ 0, 0, natural.width + 1, 20 });
    EXPECT_EQ(label->drawnFont().size, 16);
    EXPECT_EQ(label->sizeThatFits({ 0, 0 }), natural);
    label->setAdjustsFontSizeToFitWidth(false);
    label->setFrame({ 0, 0, 120, 20 });
    EXPECT_EQ(label->drawnFont().size, 16);
}
