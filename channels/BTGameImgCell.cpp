/*
 * Shows one picture turned a quarter turn, with a placeholder set at creation and passed again
 * with each item's address.
 */
#include "channels/BTGameImgCell.h"

#include "kernel/util/ToolClass.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <numbers>

std::shared_ptr<BTGameImgCell> BTGameImgCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<BTGameImgCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void BTGameImgCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    contentView()->setBackgroundColor(Gfx::Color::whiteColor());
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    // The frame is given before the turn. Its centre is at 27.5, 74.5, so the turned picture
    // covers 0 to 55 across and 9.5 to 139.5 down, inside a row 140 high (all in fitted units).
    m_Img = UI::ImageView::make({ fit(-37.5), fit(47), fit(130), fit(55) });
    m_Img->setImage(UI::Image::named("bt_place_horizon"));
    m_Img->setTransform(Gfx::AffineTransform::rotation(std::numbers::pi / 2));
    contentView()->addSubview(m_Img);
}

void BTGameImgCell::setDict(const Fnd::Json& item)
{
    m_Img->setImageWithURL(ToolClass::dataChangeString(item["pic"]), UI::Image::named("bt_place_horizon"));
}
