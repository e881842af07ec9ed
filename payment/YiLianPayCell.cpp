/*
 * Builds a table row from two layers: a bank row underneath and an opaque label laid over it. The
 * layers are created once, and the caller then sets the overlay, the tick and the card data
 * through separate calls. None of these calls resets what another one set, so a reused cell needs
 * each of them again.
 */
#include "payment/YiLianPayCell.h"

#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(YiLianPayCell)

void YiLianPayCell::initSubview()
{
    const double W = UI::Screen::main().width();
    auto* content = contentView().get();
    content->setBackgroundColor(Gfx::Color::whiteColor());
    m_backView = DetailViews::box(content, { 0, 10, W, 50 }, 0);
    m_backView->setBackgroundColor(Gfx::Color::clear());
    auto circle = DetailViews::box(m_backView.get(), { 16, 10, 30, 30 }, 0xFFFFFF);
    DetailViews::round(*circle, 15);
    m_bankIcon = DetailViews::picture(circle.get(), { 3, 3, 24, 24 }, UI::Image::named("bankIcon_01"));
    const double labelX = circle->frame().maxX() + 10;
    m_bankNameLab = DetailViews::label(m_backView.get(), { labelX, 0, W - labelX, 50 }, {}, Gfx::Font::boldSystem(15), 0x222222);
    m_closeImg = DetailViews::picture(m_backView.get(), { W - 45, 15, 20, 20 }, UI::Image::named("cancellation_img01"));
    DetailViews::box(m_backView.get(), { 16, 50 - 0.5, W - 32, 0.5 }, 0xF0F0F0);
    // Added last and given a white background, so it covers the bank row while visible. It is not
    // hidden here: a row showing a card needs isAddBankCard(false).
    m_addBankCard = DetailViews::label(content, { 15, 10, W - 30, 50 }, ZMChineseConvert::languageAutoConvert("+ 添加新的银行卡"),
        Gfx::Font::boldSystem(15), 0x999999, Gfx::TextAlignment::Center);
    m_addBankCard->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::round(*m_addBankCard, 10);
}

void YiLianPayCell::isAddBankCard(bool isAdd)
{
    m_addBankCard->setHidden(!isAdd);
}

void YiLianPayCell::setChoseState(bool hideTick)
{
    m_closeImg->setHidden(hideTick);
}

std::string YiLianPayCell::cardLabel(const Fnd::Json& card)
{
    // The length and the cut count bytes, which match characters for a number made of digits.
    const std::string number = ToolClass::dataChangeString(card["account_number"]);
    // A number shorter than four characters is shown whole.
    const std::string lastFour = number.size() > 4 ? number.substr(number.size() - 4) : number;
    // Only "1" gives the first kind; every other value falls to the second.
    const char* kind = ToolClass::dataChangeString(card["acc_type"]) == "1" ? "储蓄卡" : "信用卡";
    return ToolClass::dataChangeString(card["bank_name"]) + " " + kind + " (" + lastFour + ")";
}

std::string YiLianPayCell::bankIconURL(const Fnd::Json& card)
{
    const std::string host = Fnd::Config::shared().text("pay.imageHost", "https://img.zentho.com");
    return host + "/banks/" + ToolClass::dataChangeString(card["bank_id"]) + ".png";
}

void YiLianPayCell::setBankCardData(const Fnd::Json& card)
{
    // The bundled image is the placeholder for the icon loaded by URL.
    m_bankIcon->setImageWithURL(bankIconURL(card), UI::Image::named("recharge_type_8"));
    m_bankNameLab->setText(Fnd::Str(cardLabel(card)));
}
