/*
 * Draws one trade record as a table row, choosing the state line and the visible buttons from the
 * goods' status. The views are created once; setGoodsModel clears what the previous record left,
 * asks recordState for a description and applies it, then fills in the picture, texts and widths.
 * Count-down ticks arrive by notification and redraw just the rows whose state counts down. The
 * cell acts on nothing itself: button taps, a tap on a failed state and an expired count-down go
 * out through callbacks.
 */
#include "trade/TradeRecordCell.h"

#include "kernel/models/GoodsModel.h"
#include "screenparts/views/DetailTexts.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Font.h"
#include "platform/services/CountDownManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t recordRed = 0xFF0000;
constexpr std::uint32_t recordGrey = 0x999999;
constexpr std::uint32_t recordDark = 0x333333;

Fnd::Str recordText(const char* text) { return Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(text))); }

// What the state table says for a record: the state line and the buttons shown.
struct RecordState {
    // Selects the branch of setGoodsModel that writes the state line. CountDown and Failed carry
    // an empty text because countDownNotification and getAttr compose theirs.
    enum class Line { None, Plain, CountDown, Bought, Sold, Failed };
    Line line { Line::None };
    const char* text { "" };
    std::uint32_t colour { recordDark };
    // Tags of the buttons to reveal; a button not listed stays hidden.
    std::vector<std::int64_t> buttons;
};

// Decides from three fields: status, game_is_close and is_seller. For example, status 4 gives a
// seller a count-down without buttons, or the red line with the off-shelf button when
// game_is_close is 1; a buyer gets the count-down with pay and cancel in both cases.
RecordState recordState(const GoodsModel& goods)
{
    using Line = RecordState::Line;
    // Any value other than 1 counts as open for transfer.
    const bool transfer = goods.game_is_close != 1;
    const bool seller = goods.is_seller != 0;
    switch (goods.goods_status) {
    case 1:
    case 2:
    case 3:
        // Tested ahead of the single statuses, so a closed game hides the difference between 1, 2
        // and 3.
        if (!transfer)
            return { Line::Plain, "该游戏暂不支持账号转移", recordRed, { TradeRecordCell::OffShelfTag } };
        if (goods.goods_status == 1)
            return { Line::Plain, "待审核", recordDark, { TradeRecordCell::OffShelfTag, TradeRecordCell::ModifyInfoTag } };
        if (goods.goods_status == 2)
            return { Line::Plain, "审核中", recordGrey, {} };
        return { Line::Plain, "出售中", recordDark, { TradeRecordCell::OffShelfTag, TradeRecordCell::ModifyPriceTag } };
    case 4:
        if (!transfer && seller)
            return { Line::Plain, "该游戏暂不支持账号转移", recordRed, { TradeRecordCell::OffShelfTag } };
        if (seller)
            return { Line::CountDown, "", recordGrey, {} };
        return { Line::CountDown, "", recordGrey, { TradeRecordCell::PayTag, TradeRecordCell::CancelTag } };
    case 5:
        return { Line::Bought, "已购买", recordGrey, { TradeRecordCell::UseTag, TradeRecordCell::DeleteTag } };
    case 10:
        return { Line::Sold, "已出售", recordRed, { TradeRecordCell::DeleteTag } };
    case -2:
        return { Line::Plain, "已下架", recordGrey, { TradeRecordCell::ModifyInfoTag, TradeRecordCell::DeleteTag } };
    case -1:
        return { Line::Failed, "", recordRed, { TradeRecordCell::ModifyInfoTag, TradeRecordCell::DeleteTag } };
    default:
        // An unknown status yields the struct's defaults: Line::None, no text and no buttons.
        return {};
    }
}

// The result has no padding; callers add their own, 10 for the total and 30 for the state line.
// The limit is the width allowed for measuring.
double measuredWidth(const std::string& text, double fontSize, double limit)
{
    return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(fontSize), limit, 0, 0).width;
}

}

// Has to agree with setGoodsModel, which for the same status -1 moves backView down from 43 to 65
// to make room for the reason.
double TradeRecordCell::heightFor(const GoodsModel& goods) { return goods.goods_status == -1 ? failedRowHeight : rowHeight; }

std::shared_ptr<TradeRecordCell> TradeRecordCell::initWithReuseIdentifier(const std::string& reuseIdentifier)
{
    return UI::TableViewCell::makeCell<TradeRecordCell>(UI::TableViewCellStyle::Default, reuseIdentifier);
}

void TradeRecordCell::initWithStyle(UI::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    UI::TableViewCell::initWithStyle(style, reuseIdentifier);
    // The subscription belongs to the cell and not to a record, so reusing the cell adds no
    // further observers. The weak pointer keeps the handler from holding a discarded cell.
    std::weak_ptr<TradeRecordCell> weak = sharedAs<TradeRecordCell>();
    Fnd::NotificationCenter::defaultCenter().addObserver(
        weak, Svc::CountDownManager::tickNotification, nullptr, [weak](const Fnd::Notification&) {
            if (auto self = weak.lock())
                self->countDownNotification();
        });
    initSubview();
}

// The tag serves twice: setGoodsModel finds the button by it, and btnClick passes it to the owner.
// Buttons start hidden, so a new cell shows none before it has a record.
std::shared_ptr<UI::Button> TradeRecordCell::createBtn(const Fnd::Str& title, std::int64_t tag, const Gfx::Rect& frame, bool blue)
{
    auto button = UI::Button::buttonWithType(UI::ButtonType::Custom);
    button->setFrame(frame);
    // Half of the 23-point height that initSubview uses, for round ends.
    button->layer().setCornerRadius(11.5);
    button->layer().setBorderWidth(1);
    button->layer().setBorderColor(ToolClass::colorWithHex(blue ? 0x288DFF : 0xEEEEEE));
    button->setTitle(title);
    button->setTitleColor(ToolClass::colorWithHex(blue ? 0x288DFF : 0x333333));
    button->titleLabel()->setFont(Gfx::Font::system(12));
    button->setTag(tag);
    button->setHidden(true);
    std::weak_ptr<TradeRecordCell> weak = sharedAs<TradeRecordCell>();
    button->addAction(
        [weak, tag] {
            if (auto self = weak.lock())
                self->btnClick(tag);
        },
        UI::ControlEventTouchUpInside);
    contentView()->addSubview(button);
    return button;
}

void TradeRecordCell::initSubview()
{
    const double w = UI::Screen::main().width();
    UI::View& content = *contentView();
    std::weak_ptr<TradeRecordCell> weak = sharedAs<TradeRecordCell>();

    stateLab = UI::Label::make(Gfx::Rect { 15, 10, w - 160, 23 });
    stateLab->setFont(Gfx::Font::system(13));
    stateLab->setTextColor(ToolClass::colorWithHex(recordDark));
    // The label takes taps in every state; stateClick does the filtering.
    stateLab->setUserInteractionEnabled(true);
    stateLab->addGestureRecognizer(UI::TapGestureRecognizer::make([weak](UI::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->stateClick();
    }));
    content.addSubview(stateLab);

    // The buttons share places. Delete, off-shelf and cancel sit at the right edge, and the other
    // four overlap to their left, ending at w - 65. A RecordState may therefore list at most one
    // from each group, or two buttons would cover each other.
    deleteBtn = createBtn(Fnd::Str("删除"), DeleteTag, { w - 60, 10, 45, 23 }, false);
    useBtn = createBtn(Fnd::Str("如何使用"), UseTag, { w - 140, 10, 75, 23 }, true);
    modifyInfoBtn = createBtn(Fnd::Str(DetailTexts::userCenter(83)), ModifyInfoTag, { w - 110, 10, 45, 23 }, true);
    modifyPriceBtn = createBtn(Fnd::Str("改价"), ModifyPriceTag, { w - 110, 10, 45, 23 }, true);
    offShelfBtn = createBtn(Fnd::Str("下架"), OffShelfTag, { w - 60, 10, 45, 23 }, true);
    payBtn = createBtn(Fnd::Str("立即付款"), PayTag, { w - 140, 10, 75, 23 }, true);
    // Has the title and place of deleteBtn but its own tag, so the owner can tell the two taps
    // apart.
    cancelBtn = createBtn(Fnd::Str("删除"), CancelTag, { w - 60, 10, 45, 23 }, false);

    reasonLab = UI::Label::make(Gfx::Rect { 15, 33, w - 30, 32 });
    reasonLab->setFont(Gfx::Font::system(13));
    reasonLab->setTextColor(ToolClass::colorWithHex(recordGrey));
    reasonLab->setNumberOfLines(0);
    reasonLab->setHidden(true);
    content.addSubview(reasonLab);

    // Holds everything below the state line, positioned relative to itself, so a failed record can
    // shift the whole block by changing one frame. The strip at 105 with height 5 closes its 110
    // points.
    backView = UI::View::make(Gfx::Rect { 0, 43, w, 110 });
    backView->setBackgroundColor(Gfx::Color::whiteColor());
    content.addSubview(backView);
    auto line = UI::View::make(Gfx::Rect { 15, 0, w - 30, 0.5 });
    line->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    backView->addSubview(line);

    headImg = UI::ImageView::make(Gfx::Rect { 15, 10, 135, 75 });
    headImg->layer().setCornerRadius(5);
    headImg->setClipsToBounds(true);
    headImg->setContentMode(Gfx::ContentMode::ScaleAspectFill);
    backView->addSubview(headImg);

    titleLab = UI::Label::make(Gfx::Rect { 160, 10, w - 175, 18 });
    titleLab->setFont(Gfx::Font::system(16));
    titleLab->setTextColor(ToolClass::colorWithHex(0x232323));
    backView->addSubview(titleLab);

    desLab = UI::Label::make(Gfx::Rect { 160, 40, w - 175, 16 });
    desLab->setFont(Gfx::Font::system(13));
    desLab->setTextColor(ToolClass::colorWithHex(recordGrey));
    backView->addSubview(desLab);

    totalLab = UI::Label::make(Gfx::Rect { 160, 65, 80, 16 });
    totalLab->setFont(Gfx::Font::system(10));
    totalLab->setTextColor(ToolClass::colorWithHex(0x198FFF));
    totalLab->setTextAlignment(Gfx::TextAlignment::Center);
    totalLab->layer().setCornerRadius(8);
    totalLab->setClipsToBounds(true);
    totalLab->setBackgroundColor(Gfx::Color { 245 / 255.0, 190 / 255.0, 67 / 255.0, 0.13 });
    backView->addSubview(totalLab);

    // A provisional frame; setGoodsModel fits it to the price.
    numLab = UI::Label::make(Gfx::Rect { w - 75, 65, 60, 20 });
    numLab->setFont(Gfx::Font::system(16));
    numLab->setTextColor(ToolClass::colorWithHex(recordRed));
    numLab->setText(Fnd::Str("￥0"));
    numLab->setAdjustsFontSizeToFitWidth(true);
    backView->addSubview(numLab);

    auto strip = UI::View::make(Gfx::Rect { 0, 105, w, 5 });
    strip->setBackgroundColor(ToolClass::colorWithHex(0xEEEEEE));
    backView->addSubview(strip);
}

// Cells are reused, so whatever a record may have changed is reset before the new one is applied.
// With a null record the method stops after hiding the buttons and the reason.
void TradeRecordCell::setGoodsModel(std::shared_ptr<GoodsModel> goods, std::int64_t countDownEnd)
{
    m_goodsModel = std::move(goods);
    m_countDownEnd = countDownEnd;
    // Without this reset, a reused cell would go on counting down over the next record's text.
    m_countsDown = false;
    for (const auto& button : { deleteBtn, useBtn, modifyInfoBtn, modifyPriceBtn, offShelfBtn, payBtn, cancelBtn })
        button->setHidden(true);
    reasonLab->setHidden(true);
    if (!m_goodsModel)
        return;
    const GoodsModel& model = *m_goodsModel;
    const double w = UI::Screen::main().width();
    // Undoes the lower position that a failed record may have left.
    backView->setFrame({ 0, 43, w, 110 });

    const RecordState state = recordState(model);
    m_stateColor = ToolClass::colorWithHex(state.colour);
    stateLab->setTextColor(m_stateColor);
    using Line = RecordState::Line;
    const std::string date = ToolClass::getDateFromTimestamp(model.show_time, Fnd::Str("（MM-dd HH:mm）"));
    switch (state.line) {
    case Line::None:
        // A state this row does not know: no text, not the last record's.
        stateLab->setText(Fnd::Str(""));
        break;
    case Line::Plain:
        stateLab->setText(recordText(state.text));
        break;
    case Line::CountDown:
        // The text is emptied first because countDownNotification writes nothing once the time is
        // up, and the last record's line would remain.
        m_countsDown = true;
        stateLab->setText(Fnd::Str(""));
        break;
    // The coloured length is measured on the converted word, the form that is displayed: 3
    // characters for "已购买".
    case Line::Bought:
        // Only "已购买" red, the date in the line's grey.
        stateLab->setAttributedText(ToolClass::labelColor(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(std::string(state.text) + date))),
            ToolClass::colorWithHex(recordRed), Fnd::Text16::length(recordText(state.text).utf8()), 0));
        break;
    case Line::Sold:
        stateLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str(std::string(state.text) + date))));
        break;
    case Line::Failed:
        stateLab->setAttributedText(getAttr());
        reasonLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(model.fail_reason)));
        reasonLab->setHidden(false);
        // The reason label runs from 33 to 33 + 32 = 65, so the block starts right below it.
        backView->setFrame({ 0, 65, w, 110 });
        break;
    }
    for (std::int64_t tag : state.buttons)
        if (auto button = contentView()->viewWithTag(tag))
            button->setHidden(false);

    headImg->setImageWithURL(model.goods_pic.utf8(), UI::Image::named("bt_place_horizon"));
    titleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(model.gamename)));
    desLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(model.goods_title)));

    const std::string price = "￥" + std::to_string(model.goods_price);
    // Measured before the total because the total gets what the price leaves. At w = 375 the price
    // may take up to 92.5. A price 60 wide starts at 300, and the total is then measured within
    // 120; with its padding it ends by 290, ten points short of the price.
    const double priceWidth = measuredWidth(price, 16, (w - 190) / 2);
    // Shrinks just the first character, the currency sign, to size 10. The width was measured with
    // the whole text at 16, so the smaller sign still fits.
    numLab->setAttributedText(ToolClass::labelFont(Fnd::Str(price), Gfx::Font::system(10), 1, 0));
    numLab->setFrame({ w - priceWidth - 15, 65, priceWidth, 20 });

    char amount[64];
    std::snprintf(amount, sizeof amount, "%.2f", model.xh_pay_total);
    const std::string total = recordText("小号累充").utf8() + amount + DetailTexts::home(126);
    const double totalWidth = measuredWidth(total, 10, w - 195 - priceWidth);
    totalLab->setText(Fnd::Str(total));
    totalLab->setFrame({ 160, 67, totalWidth + 10, 16 });

    // Draws the time at once instead of waiting for the next tick. If it has already run out,
    // cellCountDownToZero is called from inside this method, so the owner must be ready for that
    // call while it is still filling the row.
    if (m_countsDown)
        countDownNotification();
    fitStateLine();
}

// Has to follow each change of the state text, since the label is also the tap area; the extra 30
// points give the finger some room.
void TradeRecordCell::fitStateLine()
{
    const double w = UI::Screen::main().width();
    const double width = measuredWidth(stateLab->text().utf8(), 13, w - 160);
    stateLab->setFrame({ 15, 10, width + 30, 23 });
}

void TradeRecordCell::btnClick(std::int64_t tag)
{
    if (cellButtonClick)
        cellButtonClick(tag);
}

// Responds just to a failed review; in other states a tap on the line has no effect.
void TradeRecordCell::stateClick()
{
    if (m_goodsModel && m_goodsModel->goods_status == GoodsModel::ReviewFailed && cellReasonClick)
        cellReasonClick();
}

void TradeRecordCell::countDownNotification()
{
    // Only a state line that counts down changes on the tick; the others keep their text.
    if (!m_countsDown || !m_goodsModel)
        return;
    // The end is a reading on the manager's elapsed-seconds scale, not a clock time: an end of 500
    // with 380 elapsed leaves 120 seconds.
    const std::int64_t remaining = m_countDownEnd - Svc::CountDownManager::shared().elapsedSeconds();
    // The line keeps its last text. m_countsDown stays set, so the callback repeats on later ticks
    // until another record is applied, and the owner has to tolerate that.
    if (remaining <= 0) {
        if (cellCountDownToZero)
            cellCountDownToZero();
        return;
    }
    // "转移中" in blue, the time left in the line's colour.
    const Fnd::Str word = recordText("转移中");
    stateLab->setAttributedText(ToolClass::labelColor(
        Fnd::Str(word.utf8() + timeFormatted(remaining).utf8()), ToolClass::colorWithHex(0x3478F6), Fnd::Text16::length(word.utf8()), 0));
    fitStateLine();
}

// Below a minute it shows seconds alone, so 45 gives "45秒"; from 60 on it shows minutes and
// seconds, so 125 gives "02:05". Minutes do not roll over into hours: 3600 gives "60:00".
Fnd::Str TradeRecordCell::timeFormatted(std::int64_t seconds)
{
    const std::string left = DetailTexts::home(136);
    char text[64];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "（%s%02lld秒）", left.c_str(), static_cast<long long>(seconds));
    else
        std::snprintf(text, sizeof text, "（%s%02lld:%02lld）", left.c_str(), static_cast<long long>(seconds / 60),
            static_cast<long long>(seconds % 60));
    return Fnd::Str(text);
}

// The underline sets this line apart as the one that reacts to a tap, which stateClick handles.
Gfx::AttributedText TradeRecordCell::getAttr()
{
    const std::string text = ZMChineseConvert::languageAutoConvert(Fnd::Str(DetailTexts::userCenter(268)));
    Gfx::TextAttributes attributes;
    attributes.color = ToolClass::colorWithHex(recordRed);
    attributes.underline = true;
    return Gfx::AttributedText(text, attributes);
}
