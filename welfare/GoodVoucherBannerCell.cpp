/*
 * Fills a banner row with one picture picked from the banner's list. chosenEntry makes the choice
 * without touching a cell, so other code can follow the same entry that setDict shows.
 */
#include "welfare/GoodVoucherBannerCell.h"

#include "api/request/ApiFunc.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "welfare/VoucherTicket.h"

UI_REGISTER_CLASS(GoodVoucherBannerCell)

void GoodVoucherBannerCell::initSubview()
{
    const VoucherTicket::Geometry g = VoucherTicket::geometry();
    const double s = g.s;
    setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF1F1F1));
    m_bgImg = UI::ImageView::make({ 15 * s, 105 * s / 2 - 27 * s, g.width, 55 * s });
    m_bgImg->setImage(UI::Image::named("qj_place_horizon"));
    contentView()->addSubview(m_bgImg);
}

Fnd::Json GoodVoucherBannerCell::chosenEntry(const Fnd::Json& banner)
{
    const Fnd::Json& list = banner["list"];
    if (!list.isArray() || list.size() == 0)
        return Fnd::Json::missing();
    const bool signedEdition = ApiFunc::getAppId() == "4";
    for (const auto& entry : list.items()) {
        // Equal truth values match: with appids "1" and "4" in that order, client "4" takes the
        // second entry and a client with another id the first.
        if ((ToolClass::dataChangeString(entry["appid"]) == "4") == signedEdition)
            return entry;
    }
    // Reached without a match, for example when a client with another id gets a list of "4"
    // entries.
    return list[list.size() - 1];
}

void GoodVoucherBannerCell::setDict(const Fnd::Json& banner)
{
    const Fnd::Json entry = chosenEntry(banner);
    if (entry.isMissing()) {
        // Resets the picture, since a reused cell may still show an earlier banner's.
        m_bgImg->setImage(UI::Image::named("qj_place_horizon"));
        return;
    }
    m_bgImg->setImageWithURL(ToolClass::dataChangeString(entry["pic"]), UI::Image::named("qj_place_horizon"));
}
