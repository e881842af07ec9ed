/*
 * Lays out a notice on a card and takes the whole view off the screen when the card's button is
 * tapped. initWithFrame builds the content from top to bottom, and from the second line on each
 * piece is placed from the bottom edge of an earlier one, so changing one height shifts what
 * follows. Only the button has a fixed place. Its tap ends in know.
 */
#include "rebate/ApplyTipView.h"

#include "screenparts/views/DetailTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "rebate/RebateNoticeCard.h"

namespace {

Fnd::Str tipText(std::size_t position) { return Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::home(position)))); }

}

void ApplyTipView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    card = RebateNoticeCard::card(*this, 290);
    const double w = card->frame().width();
    RebateNoticeCard::titleBand(*card, tipText(176), UI::Image::named("bt_mine_tip1"));
    auto line1 = RebateNoticeCard::label(*card, { 20, 55, w - 40, 20 }, tipText(177), Gfx::Font::boldSystem(14), 0x333333, 1,
        Gfx::TextAlignment::Center);
    auto line2 = RebateNoticeCard::label(*card, { 20, line1->frame().maxY() + 5, w - 40, 20 }, tipText(178), Gfx::Font::boldSystem(14),
        0x333333, 1, Gfx::TextAlignment::Center);
    auto note = RebateNoticeCard::label(*card, { 20, line2->frame().maxY() + 10, w - 40, 35 }, tipText(179), Gfx::Font::system(13), 0x333333, 0);
    auto divider = RebateNoticeCard::divider(*card, note->frame().maxY() + 10);
    // The dot starts 7 below the top of the text beside it; the second bullet repeats these
    // offsets, so change both pairs together.
    RebateNoticeCard::addPoint(*card, divider->frame().maxY() + 17);
    auto bullet1 = RebateNoticeCard::label(*card, { 38, divider->frame().maxY() + 10, w - 58, 20 }, tipText(180), Gfx::Font::system(13), 0x333333);
    RebateNoticeCard::addPoint(*card, bullet1->frame().maxY() + 17);
    RebateNoticeCard::label(*card, { 38, bullet1->frame().maxY() + 10, w - 58, 35 }, tipText(181), Gfx::Font::system(13), 0x333333, 0);
    // This view keeps the button and the button keeps its handler, so a strong capture would form
    // a cycle and the view would outlive its removal.
    std::weak_ptr<ApplyTipView> weak = sharedAs<ApplyTipView>();
    // 246 + 44 = 290, the card's height, so the button sits flush with the bottom edge and the
    // texts above have to end before 246.
    knowBtn = RebateNoticeCard::bottomButton(*card, { 0, 246, w, 44 }, Fnd::Str(DetailTexts::converted(Fnd::Str(DetailTexts::gameDetail(54)))),
        0x999999, [weak] {
            if (auto self = weak.lock())
                self->know();
        });
}

void ApplyTipView::know() { removeFromSuperview(); }

std::shared_ptr<UI::View> ApplyTipView::createPoint() { return RebateNoticeCard::createPoint(); }
