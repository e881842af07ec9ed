/*
 * Lays out one row of a record table and fills it from a JSON record. initSubview creates the
 * labels with sample texts, and setShowDate then overwrites every one of them, so a reused cell
 * keeps nothing of its previous record. setShowDate uses the labels unchecked, so initSubview has
 * to run first.
 */
#include "vip/VipRecordCell.h"

#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<UI::Label> recordLabel(const Gfx::Rect& frame, const char* placeholder)
{
    auto label = UI::Label::make(frame);
    label->setFont(Gfx::Font::system(12));
    label->setTextColor(ToolClass::colorWithHex(0x666666));
    label->setTextAlignment(Gfx::TextAlignment::Center);
    label->setText(Fnd::Str(placeholder));
    return label;
}

}

void VipRecordCell::initSubview()
{
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    // Widths and heights scale from a 375-point screen while the font stays at 12. The columns
    // take 110 + 118 + 92 = 320 units, so the line from 5 to 315 leaves 5 at each side.
    const double k = UI::Screen::main().width() / 375;
    m_lab1 = recordLabel({ 0, 5 * k, 110 * k, 18 * k }, "2020/06/29");
    contentView()->addSubview(m_lab1);
    m_lab12 = recordLabel({ 0, m_lab1->frame().maxY(), 110 * k, 18 * k }, "15:38:30");
    contentView()->addSubview(m_lab12);
    m_lab2 = recordLabel({ m_lab1->frame().maxX(), 0, 118 * k, 47 * k }, "PLUS会员月卡");
    contentView()->addSubview(m_lab2);
    m_lab3 = recordLabel({ m_lab2->frame().maxX(), 0, 92 * k, 47 * k }, "");
    m_lab3->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str("30天")));
    contentView()->addSubview(m_lab3);
    auto line = UI::View::make({ 5 * k, 47 * k - 1, 310 * k, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xDDDDDD));
    contentView()->addSubview(line);
}

std::string VipRecordCell::shownText(const Fnd::Json& value)
{
    std::string text = ToolClass::dataChangeString(value);
    return text == "(null)" ? std::string() : text;
}

void VipRecordCell::setShowDate(const Fnd::Json& record)
{
    // Going through text lets a timestamp sent as a number or as a string be read the same way.
    const std::int64_t added = Fnd::Json(shownText(record["addtime"])).int64Value();
    m_lab1->setText(Fnd::Str(ToolClass::getDateFromTimestamp(added, Fnd::Str("yyyy/MM/dd"))));
    m_lab12->setText(Fnd::Str(ToolClass::getDateFromTimestamp(added, Fnd::Str("HH:mm:ss"))));
    m_lab2->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(shownText(record["remarks"]))));
    m_lab3->setText(ZMChineseConvert::languageAutoConvert(Fnd::Str(shownText(record["expiry_time"]))));
}
