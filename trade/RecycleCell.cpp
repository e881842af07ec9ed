/*
 * Lays out the card of one recyclable sub-account and fills it from a RecycleModel. initSubview
 * has to run before setRecycelModel gets a model, because the latter writes straight into the
 * labels the former creates.
 */
#include "trade/RecycleCell.h"

#include "screenparts/views/DetailTexts.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/RecycleModel.h"

void RecycleCell::initSubview()
{
    const double W = UI::Screen::main().width();
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    backView = UI::View::make({ 15, 0, W - 30, rowHeight });
    backView->setBackgroundColor(Gfx::Color::whiteColor());
    contentView()->addSubview(backView);
    // The card's inner width; positions at the right edge count back from it.
    const double b = backView->frame().width();

    nameLab = UI::Label::make({ 10, 17, 150, 14 });
    nameLab->setFont(Gfx::Font::system(14));
    nameLab->setTextColor(ToolClass::colorWithHex(0x333333));
    backView->addSubview(nameLab);

    chargeLab = UI::Label::make({ 10, 43, 150, 13 });
    chargeLab->setFont(Gfx::Font::system(13));
    chargeLab->setTextColor(ToolClass::colorWithHex(0x999999));
    backView->addSubview(chargeLab);

    // Ends at b - 150 + 120 = b - 30, exactly where the arrow begins, so the right-aligned price
    // never runs under it.
    priceLab = UI::Label::make({ b - 150, 25, 120, 30 });
    priceLab->setFont(Gfx::Font::boldSystem(18));
    priceLab->setTextColor(ToolClass::colorWithHex(0xD61717));
    priceLab->setTextAlignment(Gfx::TextAlignment::Right);
    backView->addSubview(priceLab);

    auto arrow = UI::ImageView::make({ b - 30, 32, 16, 16 });
    arrow->setImage(UI::Image::named("bt_right"));
    backView->addSubview(arrow);

    // 79.5 + 0.5 = 80, so the line closes the card at rowHeight.
    auto hairline = UI::View::make({ 10, 79.5, b - 20, 0.5 });
    hairline->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    backView->addSubview(hairline);
}

void RecycleCell::setRecycelModel(std::shared_ptr<RecycleModel> model)
{
    // A null model is stored too, but the labels then keep their previous texts.
    m_recycelModel = std::move(model);
    if (!m_recycelModel)
        return;
    const RecycleModel& m = *m_recycelModel;
    nameLab->setText(m.xh_showname);
    chargeLab->setText(Fnd::format("%@：%@%@", DetailTexts::converted(Fnd::Str("实际充值")), m.rmb_total, DetailTexts::home(126)));
    // "回收价 " in small grey, the price in the label's own bold red.
    const std::string price = DetailTexts::converted(Fnd::Str("回收价 ")) + m.recycle_gold.utf8();
    Gfx::AttributedText text(price);
    Gfx::TextAttributes lead;
    lead.color = ToolClass::colorWithHex(0x999999);
    lead.font = Gfx::Font::system(13);
    // With "回收价 50" the first three characters turn grey, while the space and 50 keep the label's
    // font and colour. The min keeps the range inside the text should it be shorter than three.
    text.addAttributes({ 0, std::min<std::size_t>(3, Fnd::Text16::length(price)) }, lead);
    priceLab->setAttributedText(text);
}
