/*
 * Draws one recycling record as a card and asks for confirmation before a buy-back or a deletion.
 * setRecycleModel fills the views that initSubview made and decides which of the two buttons
 * shows. A tap goes to getBack or deleteRecord, which both open a pop-up through recordTip; its OK
 * runs getBackClick or deleteClick. The cell neither sends a request nor removes the row itself,
 * that is left to those callbacks.
 */
#include "trade/RecycleRecordCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/tips/QJTipView.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "trade/RecycleModel.h"

namespace {

// A pop-up paragraph: system 13, line spacing 2, centred.
Gfx::AttributedText recordTipLine(const std::string& text)
{
    Gfx::AttributedText line = ToolClass::getAttributedStringWithLineSpace(2, 0, Gfx::Font::system(13), Fnd::Str(text));
    Gfx::ParagraphStyle paragraph;
    paragraph.lineSpacing = 2;
    paragraph.alignment = Gfx::TextAlignment::Center;
    paragraph.lineBreakMode = Gfx::LineBreakMode::CharWrap;
    Gfx::TextAttributes centred;
    centred.paragraph = paragraph;
    // The range is counted in Text16 units, not in bytes of the UTF-8 string: "赎回" takes six bytes
    // but is two characters long.
    line.addAttributes({ 0, Fnd::Text16::length(text) }, centred);
    return line;
}

// A confirmation over the current screen whose OK runs `click` with the record it was opened for.
std::shared_ptr<QJTipView> recordTip(RecycleRecordCell& cell, std::vector<std::string> lines, const char* title,
    const char* okTitle, RecycleRecordCell::RecordClick RecycleRecordCell::*click)
{
    // Without a current screen there is nothing to put the pop-up on. The result is then null, so
    // a caller that goes on to change the pop-up has to check it.
    auto current = ToolClass::getCurrentVC();
    if (!current)
        return nullptr;
    auto host = current->view();
    auto tip = QJTipView::make(host->bounds(), lines, Fnd::Str(title), Fnd::Str("qoa_home_tip"));
    tip->okBtn->setTitle(Fnd::Str(okTitle));
    // Line i goes into label i; getBack relies on this when it restyles label 1.
    for (std::size_t i = 0; i < lines.size(); ++i)
        tip->setLabel(static_cast<std::int64_t>(i), recordTipLine(lines[i]));
    // The pop-up hangs on the screen's view, not on the cell, and may outlast it. With a weak
    // pointer OK then does nothing.
    std::weak_ptr<RecycleRecordCell> weak = cell.sharedAs<RecycleRecordCell>();
    // Model and index path are copied when the pop-up opens, so OK still concerns that record even
    // if the cell has been given another one since. `click` only names the member: the callback
    // itself is read when OK is tapped.
    tip->setOkClick([weak, click, model = cell.recycleModel(), indexPath = cell.indexPath()] {
        auto self = weak.lock();
        if (self && (*self.*click))
            (*self.*click)(model, indexPath);
    });
    host->addSubview(tip);
    return tip;
}

}

void RecycleRecordCell::initSubview()
{
    const double W = UI::Screen::main().width();
    // The cell owns its buttons and they own their actions; a strong pointer in an action would
    // close a circle and keep the cell alive for good.
    std::weak_ptr<RecycleRecordCell> weak = sharedAs<RecycleRecordCell>();
    contentView()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    auto card = UI::View::make({ 15, 0, W - 30, 145 });
    card->setBackgroundColor(Gfx::Color::whiteColor());
    card->layer().setCornerRadius(5);
    contentView()->addSubview(card);
    const double cardWidth = card->frame().width();
    const auto grey = ToolClass::colorWithHex(0x999999);

    auto clock = UI::ImageView::make({ 14, 22, 18, 16 });
    clock->setImage(UI::Image::named("qj_task_clock"));
    card->addSubview(clock);
    timeLab = UI::Label::make({ 38, 24, 190, 13 });
    timeLab->setFont(Gfx::Font::system(13));
    timeLab->setTextColor(grey);
    card->addSubview(timeLab);

    deleteBtn = UI::Button::make({ cardWidth - 34, 20, 20, 20 });
    // The 12-point cross sits in the middle of a 20-point button (4 + 12 + 4), which leaves a
    // larger area to tap.
    auto cross = UI::ImageView::make({ 4, 4, 12, 12 });
    cross->setImage(UI::Image::named("qoa_close_gray"));
    deleteBtn->addSubview(cross);
    deleteBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->deleteRecord();
        },
        UI::ControlEventTouchUpInside);
    card->addSubview(deleteBtn);

    auto hairline = UI::View::make({ 15, 52, W - 60, 0.5 });
    hairline->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    card->addSubview(hairline);
    // Everything below the hairline is placed from here: 52 + 0.5 = 52.5. The icon thus spans 70.5
    // to 128.5 in the 145-high card.
    const double t = hairline->frame().maxY();

    headImg = UI::ImageView::make({ 14, t + 18, 58, 58 });
    headImg->layer().setCornerRadius(10);
    headImg->setClipsToBounds(true);
    card->addSubview(headImg);
    // 14 + 58 + 9 = 81, the common left edge of the three text lines.
    const double x = headImg->frame().maxX() + 9;
    nameLab = UI::Label::make({ x, t + 19, 200, 15 });
    nameLab->setFont(Gfx::Font::boldSystem(15));
    nameLab->setTextColor(ToolClass::colorWithHex(0x232323));
    card->addSubview(nameLab);
    accLab = UI::Label::make({ x, nameLab->frame().maxY() + 11, 200, 12 });
    accLab->setFont(Gfx::Font::system(12));
    accLab->setTextColor(grey);
    card->addSubview(accLab);
    // The lines stack to 71.5–86.5, 97.5–109.5 and 115.5–127.5, which keeps them within the icon's
    // height.
    chargeLab = UI::Label::make({ x, accLab->frame().maxY() + 6, 200, 12 });
    chargeLab->setFont(Gfx::Font::system(12));
    chargeLab->setTextColor(grey);
    card->addSubview(chargeLab);

    // The right edge is W - 194 + 150 = W - 44, that is 14 inside the card of width W - 30. The
    // buy-back button (W - 98 + 54) and the delete button end at the same edge.
    priceLab = UI::Label::make({ W - 194, t + 32, 150, 13 });
    priceLab->setFont(Gfx::Font::system(15));
    priceLab->setTextColor(ToolClass::colorWithHex(0x288DFF));
    priceLab->setTextAlignment(Gfx::TextAlignment::Right);
    card->addSubview(priceLab);

    getBtn = UI::Button::make({ W - 98, t + 52, 54, 23 });
    getBtn->setTitle(Fnd::Str("赎回"));
    getBtn->setTitleColor(Gfx::Color::whiteColor());
    getBtn->titleLabel()->setFont(Gfx::Font::system(13));
    getBtn->setBackgroundColor(ToolClass::colorWithHex(0x288DFF));
    // Half the height of 23, which makes the ends round.
    getBtn->layer().setCornerRadius(11.5);
    getBtn->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->getBack();
        },
        UI::ControlEventTouchUpInside);
    card->addSubview(getBtn);
}

void RecycleRecordCell::setRecycleModel(std::shared_ptr<RecycleModel> model)
{
    // A null model is stored and the views keep their old content; getBack then finds no model and
    // opens nothing.
    m_recycleModel = std::move(model);
    if (!m_recycleModel)
        return;
    const RecycleModel& m = *m_recycleModel;
    headImg->setImageWithURL(m.gameicon.utf8(), UI::Image::named("bt_place_head"));
    timeLab->setText(Fnd::Str(Fnd::format("%@：%@", DetailTexts::converted(Fnd::Str("回收时间")),
        ToolClass::getDateFromTimestamp(m.add_time, Fnd::Str("yyyy-MM-dd HH:mm")))));
    nameLab->setText(Fnd::Str(DetailTexts::converted(m.gamename)));
    accLab->setText(Fnd::Str(Fnd::format("小号：%@", m.xh_showname)));
    chargeLab->setText(Fnd::Str(Fnd::format("实际充值：%@", m.rmb_total)));
    priceLab->setText(Fnd::Str("+" + m.hs_gold_total.utf8()));
    // Exactly one of the two buttons shows: buy-back for a can_ransom of 1, delete for any other
    // value, including the default 0. Both are set on every fill, so nothing remains from the
    // previous record.
    getBtn->setHidden(m.can_ransom != 1);
    deleteBtn->setHidden(m.can_ransom == 1);
}

void RecycleRecordCell::getBack()
{
    if (!m_recycleModel)
        return;
    const std::string price = m_recycleModel->hs_gold_total.utf8();
    // The price line: blue, bold 23.
    if (auto tip = recordTip(*this, { "赎回小号需要扣除钱包余额", price }, "赎回小号", "赎回", &RecycleRecordCell::getBackClick)) {
        // Replaces the plain price that recordTip put into label 1. Starting from recordTipLine
        // again keeps the centring and spacing, and the attributes added here change only font and
        // colour.
        Gfx::AttributedText line = recordTipLine(price);
        Gfx::TextAttributes amount;
        amount.font = Gfx::Font::boldSystem(23);
        amount.color = ToolClass::colorWithHex(0x288DFF);
        line.addAttributes({ 0, Fnd::Text16::length(price) }, amount);
        tip->setLabel(1, line);
    }
}

// Needs no restyling of its lines, so the returned pop-up, or null without a screen, can be
// ignored.
void RecycleRecordCell::deleteRecord()
{
    recordTip(*this, { "确定要删除这条记录么？" }, "删除记录", "确认删除", &RecycleRecordCell::deleteClick);
}
