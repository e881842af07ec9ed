/*
 * Draws one row of the saved-card table: a gradient card face and, in the same content view, a
 * picture for the empty list. initSubview builds both with the face visible; afterwards
 * isAddBankCard picks which of the two is shown and setBankCardData fills the face from one card's
 * JSON. Neither call does the other's work, so a card row needs both. The static text helpers need
 * no cell, and YiLianPayMyBankCardVC also uses them to word its unbind sheet.
 */
#include "payment/YiLianPayMyBankCardCell.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "payment/YiLianPayCell.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <vector>

UI_REGISTER_CLASS(YiLianPayMyBankCardCell)

namespace {

// The text split into whole UTF-8 cardNumberCharacters.
std::vector<std::string> cardNumberCharacters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xE5 falls in the 0xE0 branch and takes three
        // bytes. A digit, and also a stray continuation byte (0x80 to 0xBF), counts as one.
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        // substr stops at the end of the text, so a sequence cut short yields the bytes that
        // remain.
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Joins the half-open range [from, to); the index is unchecked, so to must not exceed
// parts.size().
std::string cardNumberPart(const std::vector<std::string>& parts, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to; ++i)
        out += parts[i];
    return out;
}

}

std::string YiLianPayMyBankCardCell::maskedNumber(const std::string& accountNumber)
{
    const auto parts = cardNumberCharacters(accountNumber);
    // Keeps the unsigned size() - 4 below from wrapping. "1234567890123456" becomes "1234 ****
    // **** *** 3456".
    if (parts.size() < 4)
        return Fnd::format("%@ **** **** *** %@", accountNumber, accountNumber);
    return Fnd::format("%@ **** **** *** %@", cardNumberPart(parts, 0, 4), cardNumberPart(parts, parts.size() - 4, parts.size()));
}

std::string YiLianPayMyBankCardCell::kindWord(const Fnd::Json& accType)
{
    return accType.isText() && accType.text() == "1" ? "储蓄卡" : "信用卡";
}

void YiLianPayMyBankCardCell::initSubview()
{
    const double width = UI::Screen::main().width();
    // Sizes are for a screen 375 wide and scale with k. At 375 the face is 90 high and starts 10
    // down, filling the card page's row height of 100.
    const double k = width / 375;
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF5F5F5));
    auto* content = contentView().get();

    m_backView = DetailViews::box(content, { 15 * k, 10 * k, width - 30 * k, 90 * k }, 0x3789C8);
    DetailViews::round(*m_backView, 10 * k);
    auto gradient = UI::GradientLayer::make();
    gradient->setFrame(m_backView->bounds());
    gradient->setColors({ ToolClass::colorWithHex(0x63B4ED), ToolClass::colorWithHex(0x3789C8) });
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    // Index 0 puts the gradient beneath the icon and labels added below.
    m_backView->layer().insertSublayer(gradient, 0);

    auto disc = DetailViews::box(m_backView.get(), { 16 * k, 13 * k, 30 * k, 30 * k }, 0xFFFFFF);
    DetailViews::round(*disc, 15 * k);
    m_bankIcon = DetailViews::picture(disc.get(), { 3 * k, 3 * k, 24 * k, 24 * k }, UI::Image::named("recharge_type_8"));

    const double textLeft = disc->frame().maxX() + 10 * k;
    m_bankNameLab = DetailViews::label(m_backView.get(), { textLeft, 10 * k, width, 20 * k }, Fnd::Str("建设银行"),
        Gfx::Font::boldSystem(15 * k), 0xFFFFFF);
    m_bankTypeLab = DetailViews::label(m_backView.get(), { textLeft, m_bankNameLab->frame().maxY(), width, 14 * k }, Fnd::Str("储蓄卡"),
        Gfx::Font::system(12 * k), 0xFFFFFF);
    m_bankTypeLab->setTextColor(Gfx::Color::rgb(0xFFFFFF, 0.7));
    m_bankNumberLab = DetailViews::label(m_backView.get(), { 0, 55 * k, m_backView->frame().width(), 22 * k },
        Fnd::Str("6217 **** **** *** 4477"), Gfx::Font::boldSystem(19 * k), 0xFFFFFF, Gfx::TextAlignment::Center);

    m_noBankCardView = DetailViews::box(content, { 0, 0, width, 231 * k }, 0xF5F5F5);
    const Gfx::Rect art { 0, 0, 147, 121 };
    DetailViews::picture(m_noBankCardView.get(),
        { (width - art.width() * k) / 2, (231 - art.height()) * k / 2, art.width() * k, art.height() * k }, UI::Image::named("noBankCard"));
    m_noBankCardView->setHidden(true);
}

// Sets the card face on both paths because a reused cell keeps the state of its last row.
void YiLianPayMyBankCardCell::isAddBankCard(bool add, int bankCardNum)
{
    if (!add) {
        m_noBankCardView->setHidden(true);
        m_backView->setHidden(false);
        return;
    }
    m_backView->setHidden(true);
    if (bankCardNum == 0)
        m_noBankCardView->setHidden(false);
}

void YiLianPayMyBankCardCell::setBankCardData(const Fnd::Json& card)
{
    m_bankIcon->setImageWithURL(YiLianPayCell::bankIconURL(card), UI::Image::named("recharge_type_8"));
    m_bankTypeLab->setText(Fnd::Str(kindWord(card["acc_type"])));
    m_bankNameLab->setText(Fnd::Str(ToolClass::dataChangeString(card["bank_name"])));
    m_bankNumberLab->setText(Fnd::Str(maskedNumber(ToolClass::dataChangeString(card["account_number"]))));
}
