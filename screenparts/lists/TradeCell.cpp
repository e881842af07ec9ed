/*
 * Lays out a trade listing row and fills it with goods. cellFor takes a reused cell from the table
 * or makes a new one, then hands the goods of that row to setGoodsModel, which writes into the
 * views created by initSubview. As cells are reused, setGoodsModel sets both the text and the
 * colour of the time again on either path, so a dealt item leaves no blue behind.
 */
#include "screenparts/lists/TradeCell.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

void TradeCell::initSubview()
{
    const double w = UI::Screen::main().width();
    UI::View* content = contentView().get();
    content->setBackgroundColor(Gfx::Color::whiteColor());
    DetailViews::box(content, { 5, 5, w - 10, 108 }, 0xFFFFFF)->setBackgroundColor(Gfx::Color::clear());

    headImg = DetailViews::picture(content, { 16, 19, 90, 59 }, UI::Image::named("bt_place_horizon"));
    DetailViews::round(*headImg, 5);
    headImg->setContentMode(Gfx::ContentMode::ScaleAspectFill);

    titleLab = DetailViews::label(content, { 116, 18, w - 195, 18 }, Fnd::Str(), Gfx::Font::boldSystem(15), 0x222222);
    titleLab->setNumberOfLines(0);
    desLab = DetailViews::label(content, { 116, 42, w - 195, 16 }, Fnd::Str(), Gfx::Font::system(12), 0xFF9100);
    timeLab = DetailViews::label(content, { 114, 61, 200, 20 }, Fnd::Str(), Gfx::Font::system(11), 0x999999);
    totalLab = DetailViews::label(content, { 16, 86, w - 32, 16 }, Fnd::Str(), Gfx::Font::system(12), 0x666666);
    // The label is as high as the row, which centres the price vertically, and it ends 15 points
    // from the right edge.
    numLab = DetailViews::label(content, { w - 90, 0, 75, rowHeight }, Fnd::Str(), Gfx::Font::boldSystem(21), 0xFF0000,
        Gfx::TextAlignment::Right);
    // A long price is shrunk to fit the 75 points instead of being cut off.
    numLab->setAdjustsFontSizeToFitWidth(true);
    DetailViews::box(content, { 15, 117, w - 15, 0.5 }, 0xEEEEEE);
}

std::shared_ptr<TradeCell> TradeCell::cellFor(UI::TableView& table, const std::string& identifier,
    const std::vector<std::shared_ptr<GoodsModel>>& goods, const UI::IndexPath& indexPath)
{
    // The cast gives null when there is no cell to reuse and also when the cell is of another
    // class; a new one is made in both cases.
    auto cell = std::dynamic_pointer_cast<TradeCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = makeWithReuseIdentifier<TradeCell>(identifier);
    // The check keeps a row outside the list from indexing it; the cell is then returned without
    // being filled.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < goods.size())
        cell->setGoodsModel(goods[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

void TradeCell::setGoodsModel(std::shared_ptr<GoodsModel> goods)
{
    // Null goods are replaced by a newly made model, so the code below can read its fields and
    // goodsModel() is not null after this call.
    m_goodsModel = goods ? std::move(goods) : GoodsModel::make();
    const GoodsModel& model = *m_goodsModel;

    if (GoodsModel::isDealt(model.goods_status)) {
        timeLab->setTextColor(ToolClass::colorWithHex(0x3478F6));
        timeLab->setText(ZMChineseConvert::languageAutoConvert("成交时间：")
            + ToolClass::getDateFromTimestamp(model.show_time, "MM-dd HH:mm"));
    } else {
        timeLab->setText(ZMChineseConvert::languageAutoConvert("上架时间：")
            + ToolClass::getDateFromTimestamp(model.show_time, "MM-dd HH:mm:ss"));
        timeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    }
    headImg->setImageWithURL(model.goods_pic.utf8(), UI::Image::named("bt_place_horizon"));
    titleLab->setText(ZMChineseConvert::languageAutoConvert(model.goods_title));
    desLab->setText(ZMChineseConvert::languageAutoConvert(model.gamename));

    Gfx::TextAttributes sign;
    sign.font = Gfx::Font::system(12);
    Gfx::AttributedText price(Fnd::format("￥%d", model.goods_price));
    // The range covers the first character, "￥", which gets the small 12-point font; the digits
    // lie outside it.
    price.addAttributes({ 0, 1 }, sign);
    numLab->setAttributedText(price);

    // Both numbers are formatted on their own first, because their lengths are needed to find the
    // blue ranges in the finished line.
    const std::string days = Fnd::format("%i", model.cdays);
    const std::string total = Fnd::format("%.2f", model.xh_pay_total);
    Gfx::TextAttributes blue;
    blue.color = ToolClass::colorWithHex(0x288DFF);
    Gfx::AttributedText line(Fnd::format("此小号已创建%@天，累充%@元", days, total));
    const std::size_t daysLength = Fnd::Text16::length(days);
    // Six characters, "此小号已创建", stand before the days.
    line.addAttributes({ 6, daysLength }, blue);
    // The total follows those 6 characters, the days and the 4 characters "天，累充", hence daysLength
    // + 10. With 12 days and 30.00 the days are at 6 and 7 and the total starts at 12 with length
    // 5. A change to the wording has to change these offsets too.
    line.addAttributes({ daysLength + 10, Fnd::Text16::length(total) }, blue);
    totalLab->setAttributedText(line);
}
