/*
 * Turns a bar tag into its picture, its label number and its action, and builds the view shown for
 * an empty list. It keeps no state: the page passes itself in, and open works through that page's
 * navigation controller. The empty view is stacked from top to bottom, with positions taken from
 * the frames of the views above, so changing one height moves what follows.
 */
#include "rebate/RebateListBar.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "rebate/ApplyRecordVC.h"
#include "rebate/BTRebateHelpVC.h"
#include "rebate/RebateQuestionView.h"

// The default case serves recordTag and unknown tags alike, so a wrong tag still gets a picture
// although open ignores it.
const char* RebateListBar::pictureOfTag(std::int64_t tag)
{
    switch (tag) {
    case helpTag:
        return "qoa_rebate_btn1";
    case questionTag:
        return "qoa_rebate_btn3";
    default:
        return "qoa_rebate_btn2";
    }
}

// Gives a number rather than the text itself; as with the picture, an unknown tag falls in with
// recordTag, here at 60.
std::size_t RebateListBar::labelOfTag(std::int64_t tag)
{
    switch (tag) {
    case helpTag:
        return 58;
    case questionTag:
        return 59;
    default:
        return 60;
    }
}

void RebateListBar::open(std::int64_t tag, UI::ViewController& page, std::int32_t gameType)
{
    auto navigation = page.navigationController();
    // A page outside a navigation stack has nowhere to push to, so the tap ends here whatever its
    // tag.
    if (!navigation)
        return;
    if (tag == helpTag) {
        navigation->pushViewController(BTRebateHelpVC::make(), true);
    } else if (tag == questionTag) {
        auto questions = RebateQuestionView::make(navigation->view()->bounds());
        // The card ends up in the navigation controller's own view and keeps this block, so a
        // strong pointer here would make a cycle.
        std::weak_ptr<UI::NavigationController> weakNavigation = navigation;
        questions->questionClick = [weakNavigation](int index) {
            auto nav = weakNavigation.lock();
            if (!nav)
                return;
            auto help = BTRebateHelpVC::make();
            help->showType = 1;
            // The tapped index goes on unchanged as the help page's row, so the card's questions
            // and that page's rows must keep the same order.
            help->showRow = index;
            nav->pushViewController(help, true);
        };
        navigation->view()->addSubview(questions);
    } else if (tag == recordTag) {
        auto records = ApplyRecordVC::make();
        records->setGame_type(gameType);
        navigation->pushViewController(records, true);
    }
}

// With pictureTop 40, pictureSize 57, titleGap 10 and titleHeight 20, the title spans y 107 to
// 127, the question box 227 to 260, and the first answer line starts at 280.
std::shared_ptr<UI::View> RebateListBar::noGameView(const Gfx::Rect& frame, const Layout& layout)
{
    const double width = frame.size.width;
    auto view = UI::View::make(frame);
    view->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::picture(view.get(), { width / 2 - layout.pictureSize / 2, layout.pictureTop, layout.pictureSize, layout.pictureSize },
        UI::Image::named("qoa_rebate_no"));
    auto title = DetailViews::label(view.get(), { 0, layout.pictureTop + layout.pictureSize + layout.titleGap, width, layout.titleHeight },
        Fnd::Str(DetailTexts::home(61)), Gfx::Font::boldSystem(18), 0x999999, Gfx::TextAlignment::Center);
    auto question = DetailViews::label(view.get(), { 15, title->frame().maxY() + 100, width - 30, 33 }, Fnd::Str(DetailTexts::home(62)),
        Gfx::Font::system(14), 0x232323, Gfx::TextAlignment::Center);
    question->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    // Half the box height of 33, which gives fully round ends.
    DetailViews::round(*question, 16.5);

    const Gfx::Font font = Gfx::Font::system(12);
    double y = question->frame().maxY() + 20;
    for (std::size_t position = 63; position <= 67; ++position) {
        const std::string text = DetailTexts::home(position);
        // Measured with the same font, width and line spacing of 3 as the label below uses; if
        // these drift apart, lines are cut off or leave gaps.
        const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(text), font, width - 42, 0, 3).height;
        auto line = DetailViews::label(view.get(), { 15, y, width - 42, height }, Fnd::Str(""), font, 0x999999);
        line->setNumberOfLines(0);
        line->setAttributedText(ToolClass::getAttributedStringWithLineSpace(3, 0, font, Fnd::Str(text)));
        y += height + 3;
    }
    return view;
}
