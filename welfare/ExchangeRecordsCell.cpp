/*
 * Draws one exchange record as a white card with two text lines and a round badge. initSubview
 * creates the labels with empty text and setDict fills them, so setDict must come after it and can
 * run again when the cell is reused.
 */
#include "welfare/ExchangeRecordsCell.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

#include <cstdlib>

namespace {

double recordFit(double value) { return UI::Screen::fitted(value); }

}

void ExchangeRecordsCell::initSubview()
{
    const double width = UI::Screen::main().width();
    setBackgroundColor(Gfx::Color::clear());
    contentView()->setBackgroundColor(Gfx::Color::clear());
    // The 6 above the card, its height of 65 and the 6 left below add up to the row height of 77
    // that ExchangeRecordsVC sets, so two cards lie 12 apart before scaling.
    auto card = DetailViews::box(contentView().get(), { recordFit(16), recordFit(6), width - recordFit(32), recordFit(65) }, 0xFFFFFF);
    DetailViews::round(*card, recordFit(10));
    const double cardWidth = card->frame().width();
    const double cardHeight = card->frame().height();
    m_contentLab = DetailViews::label(card.get(), { recordFit(10), recordFit(10), cardWidth - recordFit(20), recordFit(18) }, Fnd::Str(),
        Gfx::Font::system(recordFit(13)), 0x288DFF);
    m_timeLab = DetailViews::label(card.get(), { 10, recordFit(36), cardWidth - recordFit(20), recordFit(18) }, Fnd::Str(),
        Gfx::Font::system(recordFit(13)), 0x333333);
    // A 44 square centred vertically; the radius of 22 given below is half its side, which makes
    // it a circle.
    auto badge = DetailViews::label(card.get(), { cardWidth - recordFit(54), cardHeight / 2 - recordFit(22), recordFit(44), recordFit(44) },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("已兑换")), Gfx::Font::system(recordFit(12)), 0x777777, Gfx::TextAlignment::Center);
    badge->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    DetailViews::round(*badge, recordFit(22));
}

void ExchangeRecordsCell::setDict(const Fnd::Json& record)
{
    const std::string reward
        = ZMChineseConvert::languageAutoConvert(Fnd::Str("兑换奖励：" + ToolClass::dataChangeString(record["remarks"])));
    Gfx::AttributedText content(reward);
    Gfx::TextAttributes head;
    head.color = ToolClass::colorWithHex(0x333333);
    // Characters 0 to 4 are the heading with its colon; the range relies on the heading still
    // being five characters long after conversion.
    content.addAttributes({ 0, 5 }, head);
    m_contentLab->setAttributedText(content);

    // Going through a string accepts a number or text; text without leading digits parses as 0.
    const std::int64_t seconds = std::strtoll(ToolClass::dataChangeString(record["addtime"]).c_str(), nullptr, 10);
    m_timeLab->setText(ZMChineseConvert::languageAutoConvert(
        Fnd::Str("兑换时间：" + ToolClass::getDateFromTimestamp(seconds, Fnd::Str("yyyy-MM-dd HH:mm:ss")))));
}
