/*
 * Builds the trade listing card and passes taps on it to the delegate. The views are created once,
 * with placeholder content, when the cell gets its frame; setGoodsModel then fills them from a
 * listing through the filling code shared with TradeCollectionViewCell. The stored listing links
 * the two halves: a tap sends whichever one was set last. The views must therefore exist before a
 * listing is set.
 */
#include "home/CommendTradeCollectionViewCell.h"

#include "kernel/models/GoodsModel.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "home/CommendTradeCollectionViewCellDelegate.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "screenparts/lists/TradeCollectionViewCell.h"

void CommendTradeCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    initSubview();
}

void CommendTradeCollectionViewCell::initSubview()
{
    auto s = [](double value) { return UI::Screen::fitted(value); };
    double width = UI::Screen::main().width();
    // Half of the cell's width, as an item is half a screen wide; the x positions below are
    // offsets from this centre line. On a 400 point screen cx is 100, and with a fitting factor of
    // 1 the card spans 20 to 180 of 200.
    double cx = width / 4;
    auto& parent = *contentView();

    auto card = UI::View::make(Gfx::Rect { cx - s(80), 0, s(160), s(160) });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(s(10));
    card->setClipsToBounds(true);
    parent.addSubview(card);

    headImg = UI::ImageView::make(Gfx::Rect { cx - s(70), s(10), s(140), s(78) });
    headImg->setImage(UI::Image::named("bt_place_head"));
    headImg->layer().setCornerRadius(s(5));
    headImg->setClipsToBounds(true);
    parent.addSubview(headImg);

    // Each row hangs from the bottom of the one above. With a factor of 1 the picture ends at 88,
    // the name runs from 97 to 114, the genre line from 118 to 132 and the clock from 141 to 150,
    // leaving 10 below it in the card.
    nameLab = UI::Label::make(Gfx::Rect { cx - s(70), headImg->frame().maxY() + s(9), s(140), s(17) });
    nameLab->setFont(Gfx::Font::boldSystem(s(15)));
    nameLab->setTextColor(ToolClass::colorWithHex(0x222222));
    nameLab->setText(ZMChineseConvert::languageAutoConvert("布鲁冲突"));
    parent.addSubview(nameLab);

    genreLab = UI::Label::make(Gfx::Rect { cx - s(70), nameLab->frame().maxY() + s(4), s(140), s(14) });
    genreLab->setFont(Gfx::Font::system(s(12)));
    genreLab->setTextColor(ToolClass::colorWithHex(0x999999));
    parent.addSubview(genreLab);

    auto clock = UI::ImageView::make(Gfx::Rect { cx - s(70), genreLab->frame().maxY() + s(9), s(9), s(9) });
    clock->setImage(UI::Image::named("qoa_home_clock1"));
    parent.addSubview(clock);
    double clockY = clock->frame().y();

    timeLabel = UI::Label::make(Gfx::Rect { clock->frame().maxX() + 3, clockY, s(80), s(9) });
    timeLabel->setFont(Gfx::Font::system(s(10)));
    timeLabel->setTextColor(ToolClass::colorWithHex(0x999999));
    timeLabel->setText("2020-05-18");
    parent.addSubview(timeLabel);

    currencyLabel = UI::Label::make(Gfx::Rect { cx + s(2), clockY - 1, s(10), s(12) });
    currencyLabel->setFont(Gfx::Font::system(s(10)));
    currencyLabel->setTextColor(Gfx::Color::rgb(0xFF0000));
    currencyLabel->setText("￥");
    parent.addSubview(currencyLabel);

    welfareLab = UI::Label::make(Gfx::Rect { cx + s(14), clockY - s(10), s(60), s(25) });
    welfareLab->setFont(Gfx::Font::system(s(18)));
    welfareLab->setTextColor(Gfx::Color::rgb(0xFF0000));
    welfareLab->setTextAlignment(Gfx::TextAlignment::Right);
    welfareLab->setText("99999");
    parent.addSubview(welfareLab);

    std::weak_ptr<CommendTradeCollectionViewCell> weak = sharedAs<CommendTradeCollectionViewCell>();
    // The area covers the full item width, so the margins beside the card respond too. The weak
    // pointer keeps the cell from being owned by a closure inside its own view tree.
    HomeCardParts::addTapArea(parent, { 0, 0, width / 2, s(160) }, [weak] {
        if (auto self = weak.lock())
            self->toTradeDetailVC();
    });
}

void CommendTradeCollectionViewCell::setGoodsModel(std::shared_ptr<GoodsModel> goods)
{
    // Stored even when null: the card then keeps what it showed, and a tap passes null on, which
    // CommendGameVC::game_toTradeDetailVC ignores.
    m_goodsModel = std::move(goods);
    if (!m_goodsModel)
        return;
    TradeCollectionViewCell::fillCard({ *headImg, *nameLab, *genreLab, *welfareLab, *currencyLabel, *timeLabel }, *m_goodsModel);
}

void CommendTradeCollectionViewCell::toTradeDetailVC()
{
    if (auto target = delegate.lock())
        target->game_toTradeDetailVC(m_goodsModel);
}
