/*
 * Draws one row of the sub-account chooser: a tick picture, the name at the left and the recharge
 * total at the right. Both labels start with no width and get text and frame from setAccountModel.
 * That method leaves the tick and background alone, so a caller that fills a reused row must call
 * setTicked as well.
 */
#include "trade/TradeChooseSubAccountCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/AccountModel.h"

#include <algorithm>

void TradeChooseSubAccountCell::initSubview()
{
    is_selected = false;
    tickImg = DetailViews::picture(contentView().get(), { 5, 17.5, 20, 20 }, UI::Image::named("qoa_mob_untick"));
    m_nameLab = DetailViews::label(contentView().get(), { 40, 15, 0, 25 }, {}, Gfx::Font::system(14), 0x333333);
    m_totalLab = DetailViews::label(contentView().get(), { 0, 15, 0, 25 }, {}, Gfx::Font::system(14), 0x999999, Gfx::TextAlignment::Right);
}

void TradeChooseSubAccountCell::setAccountModel(const std::shared_ptr<AccountModel>& account)
{
    accountModel = account;
    // A null account is stored, but the labels keep the text of the row's former account.
    if (!account)
        return;
    const double width = UI::Screen::main().width();
    const Gfx::Font font = Gfx::Font::system(14);
    m_nameLab->setText(account->xh_showname);
    const double nameWidth = std::min(200.0, ToolClass::getSpaceLabelHeight(Fnd::Json(account->xh_showname), font, 200, 0, 0).width);
    m_nameLab->setFrame({ 40, 15, nameWidth, 25 });
    const Fnd::Str total(ZMChineseConvert::languageAutoConvert("累充") + Fnd::format("%.2f", account->total) + DetailTexts::home(126));
    m_totalLab->setText(total);
    const double totalWidth = std::min(200.0, ToolClass::getSpaceLabelHeight(Fnd::Json(total), font, 200, 0, 0).width);
    // The table is 15 points narrower than the screen, so on a 375 wide screen a total 100 wide
    // starts at 245 and ends at 345, 15 short of the row's edge at 360.
    m_totalLab->setFrame({ width - totalWidth - 30, 15, totalWidth, 25 });
}

void TradeChooseSubAccountCell::setTicked(bool ticked, bool byTap)
{
    contentView()->setBackgroundColor(ticked ? ToolClass::colorWithHex(0xF1F8FF) : Gfx::Color::whiteColor());
    if (ticked)
        tickImg->setImage(UI::Image::named("qoa_mob_tick2"));
    else
        tickImg->setImage(byTap ? UI::Image::named("qoa_tra_untick") : UI::Image::named("qoa_mob_untick"));
}
