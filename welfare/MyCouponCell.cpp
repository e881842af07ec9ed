/*
 * Builds a voucher row once and refills it as the table reuses it. initSubview lays out labels and
 * pictures in fixed frames taken from the screen width; setCellData then writes the model's texts
 * and applies the colours and pictures that ticketLook picks for the tab. initSubview has to run
 * first, since setCellData writes into the views it creates.
 */
#include "welfare/MyCouponCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Path.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TableViewCell.h"
#include "welfare/CardModel.h"

namespace {

// The look of a tab's tickets.
struct TicketLook {
    std::uint32_t stub;
    std::uint32_t title;
    std::shared_ptr<const Gfx::Image> stamp; // null: no stamp
    std::shared_ptr<const Gfx::Image> corner;
    std::shared_ptr<const Gfx::Image> perforation;
    std::uint32_t hint;
};

// Any number other than 1 or 2 gets the last look. Tabs 2 and 3 differ only in their stamp.
TicketLook ticketLook(std::int32_t showType)
{
    if (showType == 1)
        return { 0x288DFF, 0x333333, nullptr, UI::Image::named("bt_mob_tip7"), UI::Image::named("bt_mob_line3"), 0x2A89FE };
    if (showType == 2)
        return { 0xDCDCDC, 0x999999, UI::Image::named("bt_mob_tip2"), UI::Image::named("bt_mob_tip8"), UI::Image::named("bt_mob_line1"), 0x999999 };
    return { 0xDCDCDC, 0x999999, UI::Image::named("bt_mob_tip3"), UI::Image::named("bt_mob_tip8"), UI::Image::named("bt_mob_line1"), 0x999999 };
}
}

void MyCouponCell::initSubview()
{
    const double width = UI::Screen::main().width();
    // The stub takes a third of the card, the perforation 12 and the body the rest. On a 320 wide
    // screen the card is 300, a is 100 and the body is 2 * 100 - 12 = 188 wide.
    const double a = (width - 20) / 3;
    UI::View* content = contentView().get();
    content->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));

    auto card = UI::View::make(Gfx::Rect { 10, 5, width - 20, 90 });
    card->setBackgroundColor(Gfx::Color::clear());
    content->addSubview(card);
    DetailViews::box(content, { 0, 99.5, width, 0.5 }, 0xF2F2F2);

    view1 = DetailViews::box(card.get(), { 0, 0, a, 90 }, 0x288DFF);
    borderForView(*view1, 0xEEEEEE, 1, Top | Bottom | Left);
    lineImg = DetailViews::picture(card.get(), { a, 0, 12, 90 }, UI::Image::named("bt_mob_line2"));
    body = DetailViews::box(card.get(), { a + 12, 0, 2 * a - 12, 90 }, 0xFFFFFF);
    borderForView(*body, 0xEEEEEE, 1, Top | Bottom | Right);
    const double e = 2 * a - 12;

    numLab = DetailViews::label(view1.get(), { 0, 25, a, 30 }, Fnd::Str(), Gfx::Font::boldSystem(24), 0xFFFFFF, Gfx::TextAlignment::Center);
    useLab1 = DetailViews::label(view1.get(), { 0, 55, a, 20 }, Fnd::Str(), Gfx::Font::system(12), 0xFFFFFF, Gfx::TextAlignment::Center);

    titleLab = DetailViews::label(body.get(), { 10, 10, e - 15, 20 }, Fnd::Str(), Gfx::Font::system(15), 0x333333);
    DetailViews::round(*DetailViews::box(body.get(), { 10, 47, 6, 6 }, 0xF2F2F2), 3);
    timeLab = DetailViews::label(body.get(), { 20, 40, e - 25, 20 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    DetailViews::round(*DetailViews::box(body.get(), { 10, 67, 6, 6 }, 0xF2F2F2), 3);
    // Ends where the hint starts: in a body 188 wide it runs from 20 to 113, and the hint from 113
    // to the right edge.
    useLab2 = DetailViews::label(body.get(), { 20, 60, e - 95, 20 }, Fnd::Str(), Gfx::Font::system(12), 0x999999);
    for (const auto& label : { numLab, useLab1, titleLab, timeLab, useLab2 })
        label->setAdjustsFontSizeToFitWidth(true);
    useBtn = DetailViews::label(body.get(), { e - 75, 60, 75, 20 }, Fnd::Str(">>" + DetailTexts::home(154)), Gfx::Font::system(12), 0x2A89FE);
    tipImg1 = DetailViews::picture(body.get(), { e - 45, 0, 45, 45 }, nullptr);
    // Added last, so the stamp lies over the texts it overlaps.
    tipImg2 = DetailViews::picture(body.get(), { e - 80, 20, 60, 60 }, nullptr);
}

void MyCouponCell::setCellData(std::shared_ptr<CardModel> card, std::int32_t showType)
{
    // A null card is replaced by a newly made model, so the reads below always have an object.
    m_cardModel = card ? std::move(card) : CardModel::make();
    const CardModel& model = *m_cardModel;

    Gfx::TextAttributes sign;
    sign.font = Gfx::Font::boldSystem(16);
    Gfx::AttributedText amount("￥" + model.amount.utf8());
    // The range starts at 0 and is 1 long, so the smaller font covers the currency sign and not
    // the amount.
    amount.addAttributes({ 0, 1 }, sign);
    numLab->setAttributedText(amount);
    timeLab->setText(ZMChineseConvert::languageAutoConvert(model.expiry));

    const TicketLook look = ticketLook(showType);
    view1->setBackgroundColor(ToolClass::colorWithHex(look.stub));
    titleLab->setTextColor(ToolClass::colorWithHex(look.title));
    // Set on every call, because a reused cell may still hold the stamp of another tab.
    tipImg2->setHidden(!look.stamp);
    if (look.stamp)
        tipImg2->setImage(look.stamp);
    tipImg1->setImage(look.corner);
    lineImg->setImage(look.perforation);
    useBtn->setTextColor(ToolClass::colorWithHex(look.hint));

    useLab1->setText(ZMChineseConvert::languageAutoConvert(model.use_cdt));
    useLab2->setText(ZMChineseConvert::languageAutoConvert(model.range));
    titleLab->setText(ZMChineseConvert::languageAutoConvert(model.coupon_name));
}

// The sides combine as bits: the stub passes 1 | 2 | 4 = 7 and stays open towards the perforation.
// Lines are measured from the frame, so the view needs its final size first. With sides given,
// each call adds another layer; called from setCellData, it would pile up layers on reused cells.
UI::View& MyCouponCell::borderForView(UI::View& view, std::uint32_t color, double width, int sides)
{
    if (sides == 0) {
        DetailViews::border(view, width, color);
        return view;
    }
    const double w = view.frame().width();
    const double h = view.frame().height();
    // Each edge begins with its own moveTo, so edges that do not touch are not joined by an extra
    // line.
    Gfx::Path path;
    if (sides & Top) {
        path.moveTo({ 0, 0 });
        path.lineTo({ w, 0 });
    }
    if (sides & Bottom) {
        path.moveTo({ 0, h });
        path.lineTo({ w, h });
    }
    if (sides & Left) {
        path.moveTo({ 0, h });
        path.lineTo({ 0, 0 });
    }
    if (sides & Right) {
        path.moveTo({ w, 0 });
        path.lineTo({ w, h });
    }
    auto line = UI::ShapeLayer::make();
    line->setFrame(view.bounds());
    line->setStrokeColor(ToolClass::colorWithHex(color));
    line->setFillColor(Gfx::Color::clear());
    line->setLineWidth(width);
    line->setPath(std::move(path));
    view.layer().addSublayer(line);
    return view;
}
