// The detail page's header: the game, the listing's facts, the role's description, the second
// password, the screenshots and the related goods' title.
#include "trade/TradeGoodsDetailVC.h"

#include "kernel/models/GoodsModel.h"
#include "kernel/models/ImageModel.h"
#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

namespace {

Fnd::Str goodsHeadText(const std::string& text) { return Fnd::Str(DetailTexts::converted(Fnd::Str(text))); }

// "成交：…": bold 15.2 pt in 0x232323, its three-character label regular in 0x999999.
Gfx::AttributedText goodsHeadFact(const std::string& text, bool labelled)
{
    Gfx::TextAttributes plain;
    plain.font = Gfx::Font::boldSystem(15.2);
    plain.color = ToolClass::colorWithHex(0x232323);
    Gfx::AttributedText line(text, plain);
    if (labelled) {
        Gfx::TextAttributes label;
        label.font = Gfx::Font::system(15.2);
        label.color = ToolClass::colorWithHex(0x999999);
        // The three characters are two for the label and the full-width colon, as in "小号：". A
        // label of another length would need another range.
        line.addAttributes(Gfx::TextRange { 0, 3 }, label);
    }
    return line;
}

// A label of any number of lines with line spacing 2, as high as the text measures in `width`.
std::shared_ptr<UI::Label> goodsHeadParagraph(
    UI::View& head, double top, double width, const Fnd::Str& text, const Gfx::Font& font, std::uint32_t color)
{
    // Measured with the font, width and spacing that the text below is drawn with. If one side
    // changes alone, the label is too short or leaves a gap.
    const double height = ToolClass::getSpaceLabelHeight(Fnd::Json(text.utf8()), font, width, 0, 2).height;
    auto label = DetailViews::label(&head, { 15, top, width, height }, Fnd::Str(), font, color);
    label->setNumberOfLines(0);
    auto attributed = ToolClass::getAttributedStringWithLineSpace(2, 0, font, text);
    Gfx::TextAttributes coloured;
    coloured.color = ToolClass::colorWithHex(color);
    // The line-spacing builder is given no colour, so it is laid over the full length afterwards.
    attributed.addAttributes(Gfx::TextRange { 0, attributed.length() }, coloured);
    label->setAttributedText(attributed);
    return label;
}

// The band is 6 high, and callers add that 6 themselves when they place what follows.
std::shared_ptr<UI::View> goodsHeadBand(UI::View& head, double top, double W) { return DetailViews::box(&head, { 0, top, W, 6 }, 0xEEEEEE); }

}

// Replaces the whole header. Each part receives the bottom of the one above and returns its own,
// so a part that grows pushes the rest down. The parts read goodsModel without a check, so this
// may run only once a listing has loaded.
void TradeGoodsDetailVC::addHeadView()
{
    if (headView)
        headView->removeFromSuperview();
    const double W = UI::Screen::main().width();
    headView = UI::View::make(Gfx::Rect { 0, 0, W, 0 });
    headView->setBackgroundColor(Gfx::Color::whiteColor());
    UI::View& head = *headView;

    double bottom = addGameRow(head, W);
    bottom = addFacts(head, bottom, W);
    bottom = addRoleInfo(head, bottom, W);
    bottom = addScreenshots(head, bottom, W);
    // The last part is followed by 20 of space, and the related title adds 50: a bottom of 900
    // gives a header of 920, or 970 with related goods.
    double height = bottom + 20;
    if (!goodsAry.empty()) {
        addRelatedTitle(head, bottom + 20, W);
        height += 50;
    }
    // The height is known only after all parts are placed, so the view starts at 0 and gets its
    // real frame before the table receives it.
    headView->setFrame(Gfx::Rect { 0, 0, W, height });
    DetailViews::box(&head, { 0, height - 0.5, W, 0.5 }, 0xEEEEEE);
    tradeTable->setTableHeaderView(headView);
}

double TradeGoodsDetailVC::addGameRow(UI::View& head, double W)
{
    const GoodsModel& goods = *goodsModel;
    auto icon = UI::ImageView::make(Gfx::Rect { 15, 20, 55, 55 });
    icon->setImageWithURL(goods.gameicon.utf8(), UI::Image::named("bt_place_head"));
    DetailViews::round(*icon, 10);
    head.addSubview(icon);

    // The name starts at 80 and is W - 150 wide, so it ends at W - 70, exactly where the download
    // button begins.
    const double nameX = icon->frame().maxX() + 10;
    DetailViews::label(&head, { nameX, 20, W - 150, 35 }, goodsHeadText(goods.gamename.utf8()), Gfx::Font::boldSystem(17.2), 0x232323);
    // Games of type 3 show a bordered tag and the genres but no package size. The genres start at
    // 150 and also end at W - 70.
    if (goods.game_type == 3) {
        auto tag = DetailViews::label(&head, { nameX, 55, 60, 16 }, goodsHeadText(DetailTexts::search(15)), Gfx::Font::system(11), 0x999999,
            Gfx::TextAlignment::Center);
        DetailViews::round(*tag, 8);
        DetailViews::border(*tag, 1, 0xEEEEEE);
        DetailViews::label(&head, { tag->frame().maxX() + 10, 55, W - 220, 16 }, goodsHeadText(goods.genre_list.utf8()),
            Gfx::Font::system(13), 0x999999);
    } else {
        DetailViews::label(&head, { nameX, 55, W - 150, 16 },
            goodsHeadText(Fnd::format("%@M | %@", goods.package_size, goods.genre_list)), Gfx::Font::system(13), 0x999999);
    }
    // A closed game gets no download button, the page's way to to_gameDetail.
    if (goods.game_is_close != 1) {
        std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
        auto download = DetailViews::button(&head, { W - 70, 20, 55, 55 }, goodsHeadText(DetailTexts::home(17)), Gfx::Font::system(15), 0x288DFF,
            [weak] {
                if (auto page = weak.lock())
                    page->to_gameDetail();
            });
        // Half of 55, which turns the square button into a circle.
        DetailViews::round(*download, 27.5);
        DetailViews::border(*download, 1, 0xEEEEEE);
    }
    // The icon ends at 75, level with the download button and below the texts, which end at 71, so
    // it sets the row's bottom.
    return icon->frame().maxY();
}

// Places three text lines on the left, the price on the right and the account row below. With top
// at 75 the band lies at 95, the lines start at 116, 146 and 176, the rule is at 211 and the
// returned bottom is 263.5.
double TradeGoodsDetailVC::addFacts(UI::View& head, double top, double W)
{
    const GoodsModel& goods = *goodsModel;
    const double band = top + 20;
    goodsHeadBand(head, band, W);
    const double first = band + 6 + 15;

    std::string time;
    bool labelled = true;
    // While a review is pending there is no date to show, only a waiting text. It has no
    // three-character label, so labelled is false and the whole line stays bold.
    if (goods.goods_status == GoodsModel::Submitted || goods.goods_status == GoodsModel::Reviewing) {
        time = DetailTexts::converted(Fnd::Str("等待客服审核"));
        labelled = false;
    } else if (GoodsModel::isDealt(goods.goods_status)) {
        // A dealt listing shows its trade time; all remaining statuses fall through to the verify
        // time.
        time = DetailTexts::converted(Fnd::Str("成交：")) + ToolClass::getDateFromTimestamp(goods.trade_time, Fnd::Str("MM-dd HH:mm"));
    } else {
        time = DetailTexts::converted(Fnd::Str("上架：")) + ToolClass::getDateFromTimestamp(goods.verify_time, Fnd::Str("MM-dd HH:mm"));
    }
    const std::string lines[3] = { time, DetailTexts::converted(Fnd::Str("小号：")) + goods.xh_showname.utf8(),
        DetailTexts::converted(Fnd::Str("区服：")) + goods.server_info.utf8() };
    double y = first;
    for (int i = 0; i < 3; ++i) {
        auto line = DetailViews::label(&head, { 15, y, W - 120, 20 }, Fnd::Str(), Gfx::Font::boldSystem(15.2), 0x232323);
        // Only the first line can lack a label; the other two have one in every status.
        line->setAttributedText(goodsHeadFact(lines[i], i > 0 || labelled));
        y = line->frame().maxY() + 10;
    }
    // The loop adds a gap of 10 after the last line too, which is taken off again here.
    const double serverBottom = y - 10;

    DetailViews::label(&head, { W - 105, first, 90, 25 }, goodsHeadText("售价"), Gfx::Font::system(15.2), 0x333333, Gfx::TextAlignment::Center);
    // Kept as a member so that priceChanged can rewrite it in place; every new header replaces it.
    priceLab = DetailViews::label(&head, { W - 105, first + 25, 90, 40 }, Fnd::Str(), Gfx::Font::system(20), 0xFF0000, Gfx::TextAlignment::Center);
    // The smaller font covers one character from position 0, the "￥"; the digits keep the label's
    // 20 pt.
    priceLab->setAttributedText(ToolClass::labelFont(Fnd::Str(Fnd::format("￥%d", goods.goods_price)), Gfx::Font::system(12), 1, 0));
    priceLab->setAdjustsFontSizeToFitWidth(true);

    const double rule = serverBottom + 15;
    DetailViews::box(&head, { 0, rule, W, 0.5 }, 0xEEEEEE);
    const double rowTop = rule + 0.5;

    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    // The button has no title of its own; the text and the help icon are placed inside it, and a
    // tap opens the note. It stops at W - 100 to leave room for the stamp.
    auto row = DetailViews::button(&head, { 0, rowTop, W - 100, 52 }, Fnd::Str(), Gfx::Font::system(12), 0x3478F6, [weak] {
        if (auto page = weak.lock())
            page->showAccTip();
    });
    const Fnd::Str account = goodsHeadText(Fnd::format("此小号已创建%d天，累充%.2f元", goods.cdays, goods.xh_pay_total));
    const Gfx::Font accountFont = Gfx::Font::boldSystem(12);
    const double measured = Gfx::TextLayout::measure(account.utf8(), accountFont, Gfx::Size { W - 120, 52 }).width;
    // The label is as wide as its text, up to W - 120, so that the icon can follow it closely: a
    // text 150 wide puts the icon at 167. A longer text shrinks instead.
    auto accountLab = DetailViews::label(row.get(), { 15, 0, std::min(measured, W - 120), 52 }, account, accountFont, 0x3478F6);
    accountLab->setAdjustsFontSizeToFitWidth(true);
    DetailViews::picture(row.get(), { accountLab->frame().maxX() + 2, 18, 16, 16 }, UI::Image::named("qoa_mine_help"));

    // Only these three statuses carry a stamp. It is at most 75 wide with a margin of 15, so it
    // starts at W - 90 or further right, clear of the account row, and 13.5 above and below
    // centres it in the 52.
    if (goods.goods_status == GoodsModel::OnSale || goods.goods_status == GoodsModel::Ordered || goods.goods_status == GoodsModel::Sold) {
        const bool sold = goods.goods_status == GoodsModel::Sold;
        const double width = sold ? 60 : 75;
        auto stamp = DetailViews::label(&head, { W - width - 15, rowTop + 13.5, width, 25 }, goodsHeadText(sold ? "已出售" : "信息已审核"),
            Gfx::Font::boldSystem(12), 0x3478F6, Gfx::TextAlignment::Center);
        DetailViews::round(*stamp, 12.5);
        DetailViews::border(*stamp, 1, 0x3478F6);
    }
    return rowTop + 52;
}

// Stacks the title, the description and the second password, each starting from the bottom of the
// paragraph before it. A missing one leaves no gap because bottom then stays unchanged.
double TradeGoodsDetailVC::addRoleInfo(UI::View& head, double top, double W)
{
    const GoodsModel& goods = *goodsModel;
    goodsHeadBand(head, top, W);
    const double heading = top + 6 + 12;
    DetailViews::label(&head, { 15, heading, 70, 16 }, goodsHeadText("角色信息"), Gfx::Font::boldSystem(16), 0x232323);
    DetailViews::label(&head, { 85, heading, 200, 16 }, goodsHeadText("（描述仅供参考，以截图为准）"), Gfx::Font::system(13), 0x232323);

    auto title = goodsHeadParagraph(head, heading + 16 + 12, W - 30, goodsHeadText("【" + goods.goods_title.utf8() + "】"),
        Gfx::Font::boldSystem(14), 0x232323);
    double bottom = title->frame().maxY();
    // The description is drawn as it came in the model, whereas the title passes through the text
    // conversion.
    if (!goods.goods_description.isEmpty())
        bottom = goodsHeadParagraph(head, bottom + 15, W - 30, goods.goods_description, Gfx::Font::system(13), 0x232323)->frame().maxY();
    if (goods.has_xh_passwd != 0) {
        // The seller sees the password, and so does a viewer whose status is Bought. Others get a
        // line saying it can be read after the purchase, and the password itself is not put into
        // the label.
        const bool shown = goods.is_seller == 1 || goods.goods_status == GoodsModel::Bought;
        const std::string text = shown ? DetailTexts::converted(Fnd::Str("二级密码：")) + goods.xh_passwd.utf8()
                                       : DetailTexts::converted(Fnd::Str("二级密码：购买后可查看"));
        bottom = goodsHeadParagraph(head, bottom + 20, W - 30, Fnd::Str(text), Gfx::Font::system(13), 0xFF0000)->frame().maxY();
    }
    return bottom;
}

// Fills a new imgView with the pictures below each other, at full width less 15 on each side. The
// view is made even without pictures, with height 0, and the returned bottom is then top + 10.
double TradeGoodsDetailVC::addScreenshots(UI::View& head, double top, double W)
{
    imgView = UI::View::make(Gfx::Rect { 0, top + 10, W, 0 });
    head.addSubview(imgView);
    const double width = W - 30;
    double y = 0;
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    const std::size_t count = picAry.isArray() ? picAry.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto picture = ImageModel::modelWithDict(picAry[i]);
        // A picture without a width is drawn square.
        const double height = picture->pic_width > 0 ? width * picture->pic_height / picture->pic_width : width;
        // The height keeps the picture's proportions: at W 375 the width is 345, so 1080 by 1920
        // is drawn 613.3 high. The placeholder follows the same sizes; a square picture, or one
        // without sizes, gets the vertical one.
        auto shot = UI::ImageView::make(Gfx::Rect { 15, y, width, height });
        shot->setImageWithURL(picture->pic_path.utf8(),
            UI::Image::named(picture->pic_width > picture->pic_height ? "bt_place_horizon" : "bt_place_vertical"));
        // The tag is the index in picAry; placeholderImage finds the view by it, and the tap below
        // reports the same number.
        shot->setTag(static_cast<std::int64_t>(i));
        shot->setUserInteractionEnabled(true);
        const int index = static_cast<int>(i);
        shot->addGestureRecognizer(UI::TapGestureRecognizer::make([weak, index](UI::GestureRecognizer&) {
            if (auto page = weak.lock())
                page->tapHandle(index);
        }));
        imgView->addSubview(shot);
        // The gap also follows the last picture, so it is part of the returned bottom: two square
        // pictures of 345 give 730.
        y += height + 20;
    }
    imgView->setFrame(Gfx::Rect { 0, top + 10, W, y });
    return imgView->frame().maxY();
}

void TradeGoodsDetailVC::addRelatedTitle(UI::View& head, double top, double W)
{
    const GoodsModel& goods = *goodsModel;
    goodsHeadBand(head, top, W);
    // Converted separately from the suffix, because the length of this converted name decides how
    // far the darker colour reaches.
    const std::string name = DetailTexts::converted(goods.gamename);
    const std::string text = name + DetailTexts::converted(Fnd::Str("的相关商品"));
    auto title = DetailViews::label(&head, { 15, top + 6, W - 110, 45 }, Fnd::Str(), Gfx::Font::system(15), 0x999999);
    // The length must come from Text16, not from the string's size: a name of two Chinese
    // characters is six bytes in UTF-8, and a byte count would colour part of the suffix too.
    title->setAttributedText(ToolClass::labelColor(Fnd::Str(text), ToolClass::colorWithHex(0x333333), Fnd::Text16::length(name), 0));
    // The button needs a block to call: openers without one get none.
    if (moreFlag != 1 || !moreGameGoodsClick)
        return;
    std::weak_ptr<TradeGoodsDetailVC> weak = weakAs<TradeGoodsDetailVC>();
    // The tap goes to moreGameGoods, which passes the game to the opener and closes this page.
    auto more = DetailViews::button(&head, { W - 75, top + 6, 60, 45 }, goodsHeadText("更多"), Gfx::Font::system(13), 0x999999, [weak] {
        if (auto page = weak.lock())
            page->moreGameGoods();
    });
    more->setContentHorizontalAlignment(UI::ContentHorizontalAlignment::Right);
    more->setTitleEdgeInsets(Gfx::EdgeInsets { 0, 0, 0, 10 });
    DetailViews::picture(more.get(), { 40, 15, 15, 15 }, UI::Image::named("bt_right"));
}
