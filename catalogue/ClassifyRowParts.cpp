/*
 * Builds the pieces that game rows have in common and fills them from a game. The build calls run
 * once per cell and hand back the views, which the cell keeps; the show calls run on each fill and
 * change only the view they are given.
 */
#include "catalogue/ClassifyRowParts.h"

#include "kernel/models/GameModel.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

ClassifyRowParts::Card ClassifyRowParts::addCard(UI::View& content, double iconY)
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    content.setBackgroundColor(ToolClass::colorWithHex(0xF3F3F3));
    Card card;
    card.bgView = UI::View::make(Gfx::Rect { fit(5), fit(10), fit(270), fit(89) });
    card.bgView->setBackgroundColor(Gfx::Color::whiteColor());
    card.bgView->layer().setCornerRadius(fit(10));
    card.bgView->setClipsToBounds(true);
    content.addSubview(card.bgView);
    // Placed within the card, so iconY counts from the card's top: 10 leaves 10 above and 10 below
    // the 69 icon in the 89 card, before scaling.
    card.headImg = UI::ImageView::make(Gfx::Rect { fit(5), fit(iconY), fit(69), fit(69) });
    card.headImg->layer().setCornerRadius(15);
    card.headImg->setClipsToBounds(true);
    card.headImg->setImage(UI::Image::named("bt_place_head"));
    card.bgView->addSubview(card.headImg);
    return card;
}

GameRowParts::DiscountMark ClassifyRowParts::addBadge(UI::View& card)
{
    Gfx::Rect bounds { 0, 0, 40, 16 };
    auto mark = GameRowParts::addDiscountMark(card, Gfx::Rect { 200, 12, 40, 16 }, bounds);
    mark.layer->setColors({ ToolClass::colorWithHex(0xFF9600), ToolClass::colorWithHex(0xFF5543) });
    return mark;
}

void ClassifyRowParts::showDiscountText(UI::Label& label, const GameModel& game)
{
    // Only a flash value of exactly 1 picks the flash figure; others fall back to the plain
    // discount.
    label.setAttributedText(HomeCardParts::discountBadge(game.is_flash == 1 ? game.flash_discount : game.discount, Gfx::Font::system(9)));
}

void ClassifyRowParts::showIcon(UI::ImageView& icon, const GameModel& game)
{
    icon.setImageWithURL(game.gameicon.utf8(), UI::Image::named("bt_place_head"));
}
