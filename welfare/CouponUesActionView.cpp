/*
 * Builds the sheet that explains how to use one voucher, with its range, expiry, condition and
 * three numbered steps on a centred panel. makeWithCard stores the voucher and sets the frame
 * before initSubview, which reads both. A general voucher gets a tappable range line leading to a
 * page of games, and one button across the full width. Any other voucher gets a second button,
 * which passes the voucher to the delegate and closes the sheet. A tap beside the panel closes it
 * just as the first button does.
 */
#include "welfare/CouponUesActionView.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "screenparts/views/EditionParts.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "welfare/CardModel.h"
#include "welfare/MobUseActionViewDelegate.h"
#include "welfare/UnusedVouchersGameVC.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sets the colour and no font, so it can be laid over part of a line that already has its font.
Gfx::TextAttributes sheetColour(std::uint32_t color)
{
    Gfx::TextAttributes attributes;
    attributes.color = Gfx::Color::rgb(color);
    return attributes;
}

// A 13-point line of the panel in `color`, its first `headLength` characters 0x333333.
Gfx::AttributedText sheetLine(const std::string& text, std::uint32_t color, std::size_t headLength)
{
    Gfx::TextAttributes base = sheetColour(color);
    base.font = Gfx::Font::system(13);
    Gfx::AttributedText line(text, base);
    // The head is cut to the line's length so that the range cannot run past the end: a head of 8
    // on a text of 5 colours 5.
    line.addAttributes({ 0, std::min(headLength, line.length()) }, sheetColour(0x333333));
    return line;
}

// Attribute ranges count UTF-16 units, while find and substr on a std::string count bytes. A
// common Chinese character is one unit but three bytes, so byte offsets have to be converted
// through this before they are used as ranges.
std::size_t utf16Length(const std::string& text) { return Gfx::AttributedText(text).length(); }

}

std::shared_ptr<CouponUesActionView> CouponUesActionView::makeWithCard(const Gfx::Rect& frame, std::shared_ptr<CardModel> card)
{
    auto sheet = UI::alloc<CouponUesActionView>();
    // A null card is replaced by a blank model because initSubview dereferences m_cardModel
    // without a check.
    sheet->m_cardModel = card ? std::move(card) : CardModel::make();
    sheet->initWithFrame(frame);
    sheet->setBackgroundColor(Gfx::Color::rgb(0x000000, 0.4));
    sheet->initSubview("");
    return sheet;
}

// Puts the heading before the range and marks the exception in brackets in red with an underline.
// The ASCII bracket is looked for first and the full-width one only if there is none; without
// either, the line is returned with its plain colours.
Gfx::AttributedText CouponUesActionView::generalRangeText(const std::string& range)
{
    const std::string head = DetailTexts::userCenter(307);
    Gfx::AttributedText line = sheetLine(head + range, 0x999999, utf16Length(head));
    std::size_t bracket = range.find('(');
    if (bracket == std::string::npos)
        bracket = range.find("（");
    if (bracket == std::string::npos)
        return line;
    // The text inside the brackets: past the first bracket, short of the range's last character.
    const auto before = static_cast<std::int64_t>(utf16Length(range.substr(0, bracket)));
    // The 2 stands for the brackets themselves. With a heading of 5 units and the range "abc(de)",
    // before is 3 and the length is 7 - 3 - 2 = 2, so the red starts at 5 + 3 + 1 = 9, on the "d".
    const std::int64_t length = static_cast<std::int64_t>(utf16Length(range)) - before - 2;
    // Empty brackets give 0 and a lone opening bracket gives -1. The arithmetic is signed so that
    // the second case is caught here instead of wrapping round to a huge length.
    if (length <= 0)
        return line;
    Gfx::TextAttributes exception = sheetColour(0xFF0000);
    exception.underline = true;
    line.addAttributes({ utf16Length(head) + static_cast<std::size_t>(before) + 1, static_cast<std::size_t>(length) }, exception);
    return line;
}

void CouponUesActionView::initSubview(const std::string& note)
{
    const double width = UI::Screen::main().width();
    const double height = UI::Screen::main().height();
    const CardModel& card = *m_cardModel;
    const bool general = card.isGeneral();
    std::weak_ptr<CouponUesActionView> weak = sharedAs<CouponUesActionView>();

    // Added before the panel so that it lies beneath it and gets only the taps that miss the
    // panel. It is clear because the dimming comes from the sheet's own background.
    auto shade = UI::View::make(bounds());
    shade->setBackgroundColor(Gfx::Color::clear());
    shade->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->know();
    }));
    addSubview(shade);

    double panelHeight = 290;
    if (general && card.game_type == 0) {
        const double noteHeight
            = note.empty() ? 0 : ToolClass::getSpaceLabelHeight(Fnd::Json(note), Gfx::Font::system(13), width - 80, 0.5, 0).height;
        // The note's share of the height is capped at 100: a note 40 high gives a panel of 365,
        // one 180 high gives 425.
        panelHeight = noteHeight > 100 ? 425 : 325 + noteHeight;
    }
    m_panel = DetailViews::box(this, { 20, (height - panelHeight) / 2, width - 40, panelHeight }, 0xFFFFFF);
    DetailViews::round(*m_panel, 5);
    const double panelWidth = width - 40;
    // A bare pointer for the helper calls below; m_panel keeps the view alive.
    UI::View* panel = m_panel.get();

    auto title = DetailViews::label(panel, { 0, 0, panelWidth, 40 }, Fnd::Str(DetailTexts::home(154)), Gfx::Font::system(15), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    title->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));

    const std::string head = DetailTexts::userCenter(307);
    m_rangeLabel = DetailViews::label(panel, { 20, 55, width - 80, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x999999);
    if (general) {
        m_rangeLabel->setAttributedText(generalRangeText(card.range.utf8()));
        m_rangeLabel->setUserInteractionEnabled(true);
        m_rangeLabel->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
            if (auto self = weak.lock())
                self->to_unusedGames();
        }));
    } else {
        m_rangeLabel->setAttributedText(sheetLine(head + card.range.utf8(), 0x999999, utf16Length(head)));
        m_rangeLabel->setUserInteractionEnabled(false);
    }

    auto expiry = DetailViews::label(panel, { 20, m_rangeLabel->frame().maxY() + 5, width - 80, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x999999);
    // The 8 is the length of the heading in UTF-16 units: three characters, two pairs of spaces
    // and the colon. It has to change along with that text.
    expiry->setAttributedText(sheetLine("有  效  期：" + card.expiry.utf8() + DetailTexts::userCenter(309), 0x999999, 8));

    const std::string condition = DetailTexts::userCenter(310);
    auto use = DetailViews::label(panel, { 20, expiry->frame().maxY() + 5, width - 80, 20 }, Fnd::Str(), Gfx::Font::system(13), 0x333333);
    // Works the other way round from the two lines above: the line starts dark with no head, and
    // the part after the heading is then turned grey.
    Gfx::AttributedText useText = sheetLine(condition + card.use_cdt.utf8(), 0x333333, 0);
    useText.addAttributes({ utf16Length(condition), utf16Length(card.use_cdt.utf8()) }, sheetColour(0x999999));
    use->setAttributedText(useText);

    auto stepsHead = DetailViews::label(panel, { 20, use->frame().maxY() + 15, width - 80, 20 }, Fnd::Str(DetailTexts::home(154)),
        Gfx::Font::system(13), 0x333333);
    double y = stepsHead->frame().maxY();
    const char* digits[] = { "1", "2", "3" };
    for (int step = 0; step < 3; ++step) {
        // Each step takes 21 points, a gap of 5 and a row of 16. The heading above ends at 160, so
        // the badges sit at 165, 186 and 207, and their texts are entries 311 to 313.
        y += 5;
        auto badge = createNum(digits[step]);
        badge->setFrame({ 20, y, 16, 16 });
        panel->addSubview(badge);
        DetailViews::label(panel, { 40, y, width - 100, 16 }, Fnd::Str(DetailTexts::userCenter(311 + step)), Gfx::Font::system(13), 0x999999);
        y += 16;
    }

    const double buttonsTop = panelHeight - 44;
    // A general voucher belongs to no single game, so there is no second button and this one takes
    // the whole width.
    const double knowWidth = general ? panelWidth : panelWidth / 2;
    m_knowButton = DetailViews::button(panel, { 0, buttonsTop, knowWidth, 40 }, Fnd::Str(DetailTexts::gameDetail(54)), Gfx::Font::system(15),
        0x999999, [weak] {
            if (auto self = weak.lock())
                self->know();
        });
    if (!general) {
        m_gameButton = DetailViews::button(panel, { panelWidth / 2, buttonsTop, panelWidth / 2, 40 }, Fnd::Str(DetailTexts::userCenter(340)),
            Gfx::Font::system(15), 0x288DFF, [weak] {
                if (auto self = weak.lock())
                    self->downGame();
            });
        DetailViews::box(panel, { panelWidth / 2, buttonsTop, 0.5, 44 }, 0xEEEEEE);
    }
    // Added after the buttons so that the dividing line lies over their top edge.
    DetailViews::box(panel, { 0, buttonsTop, panelWidth, 0.5 }, 0xEEEEEE);
}

// Makes a round badge, its radius being half of the 16-point side. The origin is only a
// placeholder, and the caller sets the final frame and adds the badge to the panel.
std::shared_ptr<UI::Label> CouponUesActionView::createNum(const std::string& digit)
{
    auto badge = UI::Label::make(Gfx::Rect { 0, 0, 16, 16 });
    badge->setText(Fnd::Str(digit));
    badge->setTextAlignment(Gfx::TextAlignment::Center);
    badge->setTextColor(Gfx::Color::whiteColor());
    badge->setFont(Gfx::Font::system(14));
    badge->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    DetailViews::round(*badge, 8);
    return badge;
}

void CouponUesActionView::know() { removeFromSuperview(); }

void CouponUesActionView::downGame()
{
    // Holds the sheet until the method ends, since the delegate or the removal below may let go of
    // the last other reference. If the delegate is gone, the sheet simply closes.
    auto keep = sharedAs<CouponUesActionView>();
    if (auto delegate = m_delegate.lock())
        delegate->to_game(m_cardModel);
    removeFromSuperview();
}

// The sheet is not removed here, unlike in downGame, so it stays in place beneath the page being
// presented.
void CouponUesActionView::to_unusedGames() { EditionParts::presentFullScreen(UnusedVouchersGameVC::make()); }
