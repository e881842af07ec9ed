/*
 * Lays out a trade card in sizes fitted to the screen, fills it from a GoodsModel and reports taps
 * to a delegate. initWithFrame creates the views with sample texts, which stay until setGoodsModel
 * brings a model. The filling itself is in fillCard, which works on the views passed to it in
 * CardLabels and not on the cell's members. A tap runs toTradeDetailVC, which passes on the model
 * stored last.
 */
#include "screenparts/lists/TradeCollectionViewCell.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/cards/HomeCardParts.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "screenparts/lists/TradeCollectionViewCellDelegate.h"

void TradeCollectionViewCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    auto s = [](double value) { return UI::Screen::fitted(value); };
    const double w = UI::Screen::main().width();
    // The card's horizontal centre: the frames below are offsets from c, such as the card from c -
    // s(75) to c + s(75).
    const double c = static_cast<float>((w - s(12)) / 4);
    UI::View* parent = contentView().get();

    auto card = DetailViews::box(parent, { c - s(75), 0, s(150), s(160) }, 0xFFFFFF);
    DetailViews::round(*card, s(10));

    headImg = DetailViews::picture(parent, { c - s(70), s(10), s(140), s(78) }, UI::Image::named("bt_place_head"));
    DetailViews::round(*headImg, s(5));
    nameLab = DetailViews::label(parent, { c - s(70), headImg->frame().maxY() + s(9), s(140), s(17) },
        Fnd::Str(ZMChineseConvert::languageAutoConvert("布鲁冲突")), Gfx::Font::boldSystem(s(15)), 0x222222);
    genreLab = DetailViews::label(parent, { c - s(70), nameLab->frame().maxY() + s(4), s(140), s(14) }, Fnd::Str(),
        Gfx::Font::system(s(12)), 0x999999);
    auto clock = DetailViews::picture(parent, { c - s(70), genreLab->frame().maxY() + s(9), s(9), s(9) },
        UI::Image::named("qoa_home_clock1"));
    // The time, the currency sign and the price are placed from the clock's top, so the whole line
    // moves along when the labels above change height.
    const double clockY = clock->frame().y();
    timeLabel = DetailViews::label(parent, { clock->frame().maxX() + 3, clockY, s(80), s(9) }, Fnd::Str("2020-05-18"),
        Gfx::Font::system(s(10)), 0x999999);
    currencyLabel = DetailViews::label(parent, { c - s(6), clockY - 1, s(10), s(12) }, Fnd::Str("￥"), Gfx::Font::system(s(10)), 0xFF0000);
    // c + s(10) plus the width s(60) ends at c + s(70), level with the picture's right edge.
    welfareLab = DetailViews::label(parent, { c + s(10), clockY - s(10), s(60), s(25) }, Fnd::Str("99999"),
        Gfx::Font::system(s(18)), 0xFF0000, Gfx::TextAlignment::Right);

    // The handler belongs to a view inside the cell, so a strong pointer to the cell would form a
    // cycle that keeps it alive.
    std::weak_ptr<TradeCollectionViewCell> weak = sharedAs<TradeCollectionViewCell>();
    HomeCardParts::addTapArea(*parent, { 0, 0, w / 2, s(160) }, [weak] {
        if (auto self = weak.lock())
            self->toTradeDetailVC();
    });
}

void TradeCollectionViewCell::fillCard(const CardLabels& card, const GoodsModel& model)
{
    card.headImg.setImageWithURL(model.goods_pic.utf8(), UI::Image::named("bt_place_horizon"));
    card.nameLab.setText(ZMChineseConvert::languageAutoConvert(model.gamename));
    card.genreLab.setText(ZMChineseConvert::languageAutoConvert(model.goods_title));

    // "￥" stands just left of the right-aligned price.
    const std::string price = Fnd::format("%d", model.goods_price);
    card.welfareLab.setText(price);
    const Gfx::Font measureFont = Gfx::Font::system(UI::Screen::fitted(17));
    // The width limit equals the price label's own width, so the sign is not pushed further left
    // than that label allows.
    const double priceWidth = ToolClass::getSpaceLabelHeight(Fnd::Json(price), measureFont, UI::Screen::fitted(60), 0, 0).width;
    const Gfx::Rect currency = card.currencyLabel.frame();
    // With the price label ending at 160, a price 40 wide and a sign 10 wide, the sign moves to x
    // 110. Its y and size are kept, so repeated fills do not add up.
    card.currencyLabel.setFrame(
        { card.welfareLab.frame().maxX() - priceWidth - currency.width(), currency.y(), currency.width(), currency.height() });

    card.timeLabel.setText(ToolClass::getDateFromTimestamp(model.show_time, "yyyy-MM-dd"));
}

void TradeCollectionViewCell::setGoodsModel(std::shared_ptr<GoodsModel> goods)
{
    m_goodsModel = std::move(goods);
    // Null goods are stored, but the card keeps showing the previous contents.
    if (m_goodsModel)
        fillCard({ *headImg, *nameLab, *genreLab, *welfareLab, *currencyLabel, *timeLabel }, *m_goodsModel);
}

void TradeCollectionViewCell::toTradeDetailVC()
{
    // Once the delegate is gone a tap does nothing. The model passed on is null if none has been
    // set.
    if (auto target = delegate.lock())
        target->game_toTradeDetailVC(m_goodsModel);
}
