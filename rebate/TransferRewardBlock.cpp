/*
 * Stacks headed texts down a parent view, placing each piece from the bottom edge of the one above
 * it. Bodies are measured after their text is converted, so a longer reward pushes everything
 * below it down. The measured heights and two of the labels go back to the caller in one struct.
 */
#include "rebate/TransferRewardBlock.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <cstdint>
#include <iterator>

namespace {

std::shared_ptr<UI::Label> rewardHeading(UI::View& parent, double y, const char* text)
{
    return DetailViews::label(&parent, { 15, y, 100, 20 }, Fnd::Str(DetailTexts::converted(Fnd::Str(text))), Gfx::Font::boldSystem(15), 0x232323);
}

// A multi-line body W − 30 wide at y; its measured height.
std::shared_ptr<UI::Label> rewardBody(UI::View& parent, double y, const Fnd::Json& text, std::uint32_t color, double& height)
{
    const double W = UI::Screen::main().width();
    const std::string shown = DetailTexts::converted(Fnd::Str(ToolClass::dataChangeString(text)));
    // Measures the very string that is shown, with the same font and width as the label below. If
    // these drift apart, the frame no longer fits the text and every later y is off.
    height = ToolClass::getSpaceLabelHeight(Fnd::Json(shown), Gfx::Font::system(13), W - 30, 0, 0).height;
    auto label = DetailViews::label(&parent, { 15, y, W - 30, height }, Fnd::Str(shown), Gfx::Font::system(13), color);
    label->setNumberOfLines(0);
    return label;
}

}

TransferRewardBlock::Heights TransferRewardBlock::build(UI::View& parent, double top, const Fnd::Json& rewardContent,
    const Fnd::Json& rewardProvide, bool showRequirement, const Fnd::Json& exMore)
{
    Heights heights;
    auto rewardHead = rewardHeading(parent, top, "转游奖励");
    auto reward = rewardBody(parent, rewardHead->frame().maxY() + 5, rewardContent, 0x999999, heights.c);
    auto provideHead = rewardHeading(parent, reward->frame().maxY() + 10, "奖励发放");
    auto provide = rewardBody(parent, provideHead->frame().maxY() + 5, rewardProvide, 0x999999, heights.p);
    if (showRequirement) {
        auto requirementHead = rewardHeading(parent, provide->frame().maxY() + 10, "奖励要求");
        double r = 0;
        heights.requirementLab = rewardBody(parent, requirementHead->frame().maxY() + 5, exMore, 0xFF0000, r);
        // 50 is the 10 above the heading, its own 20, the 5 under it and 15 before the next
        // heading. With r = 32, e is 82 and the notice heading starts 15 below the red text;
        // without the block e keeps its 10.
        heights.e = r + 50;
    }
    heights.noticeHead = rewardHeading(parent, provide->frame().maxY() + heights.e, "注意事项");
    double y = heights.noticeHead->frame().maxY() + 5;
    for (std::size_t i = 0; i < std::size(notes); ++i) {
        double h = 0;
        auto note = rewardBody(parent, y, Fnd::Json(notes[i]), i == 0 ? 0xFF0000 : 0x999999, h);
        y = note->frame().maxY() + 5;
    }
    return heights;
}
