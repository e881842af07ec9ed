/*
 * Shows a feedback that was already sent, with nothing to edit. The height of the description is
 * measured first, because the height of the card and the position of the button both derive from
 * it. The rows are then stacked downwards, each from the maxY of the one before, and the type
 * field of the model decides whether there is a state row and what it says. The view sends no
 * request; its one button takes it off the screen.
 */
#include "rebate/ApplyCheckedView.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "rebate/ApplyModel.h"
#include "rebate/RebateNoticeCard.h"

namespace {

Fnd::Str checkedText(std::size_t position) { return Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(position)))); }

// A nil text becomes an empty one before conversion, so a model lacking the description or the
// address gives a blank value.
Fnd::Str checkedConverted(const Fnd::Str& text) { return Fnd::Str(DetailTexts::converted(text.isNil() ? Fnd::Str("") : text)); }

// The label's first five characters (the label with its full-width colon) in bold.
void checkedLine(UI::Label& line, const Fnd::Str& text)
{
    // The bold range has a fixed length of 5, so it fits only labels of four characters and a
    // colon; a label of another length would need another number.
    line.setFont(Gfx::Font::system(14));
    line.setTextColor(ToolClass::colorWithHex(0x333333));
    line.setAttributedText(ToolClass::labelFont(text, Gfx::Font::boldSystem(14), 5, 0));
}

}

std::shared_ptr<ApplyCheckedView> ApplyCheckedView::initWithFrame(const Gfx::Rect& frame, const std::shared_ptr<ApplyModel>& model)
{
    auto view = ApplyCheckedView::make(frame);
    // An empty model stands in for a null one, so initSubview can read the fields without testing
    // the pointer.
    view->applyModel = model ? model : ApplyModel::make();
    view->initSubview();
    return view;
}

void ApplyCheckedView::initSubview()
{
    // The width comes from the screen because the card doesn't exist yet: its height needs the
    // text height, which needs this width. On a screen 375 points wide, a is 335 and the
    // description wraps at 277.
    const double a = UI::Screen::main().width() - 40;
    const Fnd::Str description = checkedConverted(applyModel->fankui_shuoming);
    // The font and the width (a - 58) must be the same as those of descLab below; if only one side
    // changes, the text no longer fits the height reserved for it.
    const double t = ToolClass::getSpaceLabelHeight(Fnd::Json(description.utf8()), Gfx::Font::system(13), a - 58, 0.5, 0).height;
    // The 310 is everything but the description: 266 points down to the button and 44 for the
    // button itself. Without the divider's thickness the rows end at t + 250, which leaves a small
    // gap above the button.
    card = RebateNoticeCard::card(*this, t + 310);
    RebateNoticeCard::titleBand(*card, checkedText(155), UI::Image::named("bt_mine_check"));
    auto ask = RebateNoticeCard::label(*card, { 20, 50, a - 40, 20 }, checkedText(157), Gfx::Font::system(13), 0x333333);
    auto hint1 = RebateNoticeCard::label(*card, { 20, ask->frame().maxY() + 5, a - 40, 35 }, checkedText(158), Gfx::Font::system(13), 0x999999, 0);
    auto hint2 = RebateNoticeCard::label(*card, { 20, hint1->frame().maxY() + 5, a - 40, 35 }, checkedText(159), Gfx::Font::system(13), 0x999999, 0);
    auto divider = RebateNoticeCard::divider(*card, hint2->frame().maxY() + 10);

    RebateNoticeCard::addPoint(*card, divider->frame().maxY() + 17);
    auto title = RebateNoticeCard::label(*card, { 38, divider->frame().maxY() + 10, a - 58, 20 }, checkedText(160), Gfx::Font::boldSystem(14), 0x333333);
    descLab = RebateNoticeCard::label(*card, { 38, title->frame().maxY() + 5, a - 58, t }, description, Gfx::Font::system(13), 0x999999, 0);

    RebateNoticeCard::addPoint(*card, descLab->frame().maxY() + 12);
    emailLab = RebateNoticeCard::label(*card, { 38, descLab->frame().maxY() + 5, a - 58, 20 }, Fnd::Str(), Gfx::Font::system(14), 0x333333);
    checkedLine(*emailLab, Fnd::Str(checkedText(161).utf8() + checkedConverted(applyModel->fankui_email).utf8()));

    // "3" leaves out the bullet and the label, so stateLab stays null. "1" and "2" pick texts 163
    // and 164, and any other value, nil included, gets the row with an empty label. The card keeps
    // the same height in all these cases.
    const std::string type = applyModel->fankui_type.isNil() ? std::string() : applyModel->fankui_type.utf8();
    if (type != "3") {
        RebateNoticeCard::addPoint(*card, emailLab->frame().maxY() + 12);
        stateLab = RebateNoticeCard::label(*card, { 38, emailLab->frame().maxY() + 5, a - 58, 20 }, Fnd::Str(), Gfx::Font::system(14), 0x333333);
        if (type == "1" || type == "2")
            checkedLine(*stateLab, Fnd::Str(checkedText(162).utf8() + checkedText(type == "1" ? 163 : 164).utf8()));
    }

    std::weak_ptr<ApplyCheckedView> weak = sharedAs<ApplyCheckedView>();
    // The top of the button is t + 266, so with its 44 points it ends exactly at the card's bottom
    // edge; this number and the 310 above must change together.
    knowBtn = RebateNoticeCard::bottomButton(*card, { 0, t + 266, a, 44 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::gameDetail(54)))),
        0x999999, [weak] {
            if (auto self = weak.lock())
                self->close();
        });
}

void ApplyCheckedView::close() { removeFromSuperview(); }

std::shared_ptr<UI::View> ApplyCheckedView::createPoint() { return RebateNoticeCard::createPoint(); }
