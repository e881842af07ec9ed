/*
 * Lays out a record in thirds of the screen width and fills it from an order model. initSubview
 * has to run before setOrderModel, which writes to the labels created there.
 */
#include "screenparts/lists/OrderCell.h"

#include "kernel/models/OrderModel.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

UI_REGISTER_CLASS(OrderCell)

void OrderCell::initSubview()
{
    const double width = UI::Screen::main().width();
    auto* content = contentView().get();
    const Gfx::Font font = Gfx::Font::system(13);
    m_dateLabel = DetailViews::label(content, { 0, 5, width / 3, 20 }, {}, font, 0x333333, Gfx::TextAlignment::Center);
    m_timeLabel = DetailViews::label(content, { 0, 25, width / 3, 20 }, {}, font, 0x333333, Gfx::TextAlignment::Center);
    m_amountLabel = DetailViews::label(content, { width / 3, 5, width / 3, 40 }, {}, font, 0x3478F6, Gfx::TextAlignment::Center);
    m_amountLabel->setNumberOfLines(0);
    // The 30 points left free hold the arrow: on a 375-point screen the label spans 250 to 345 and
    // the arrow 345 to 355.
    m_remarkLabel = DetailViews::label(content, { width * 2 / 3, 5, width / 3 - 30, 40 }, {}, font, 0x333333, Gfx::TextAlignment::Right);
    m_remarkLabel->setNumberOfLines(0);
    // Just right of the kind label's text area.
    m_noteArrow = DetailViews::picture(m_remarkLabel.get(), { m_remarkLabel->frame().width(), 17.5, 10, 5 },
        UI::Image::named("qoa_mine_down1"));
}

void OrderCell::setOrderModel(const std::shared_ptr<OrderModel>& model)
{
    m_orderModel = model;
    if (!model)
        return;
    const std::string stamp = ToolClass::getDateFromTimestamp(model->logtime, "yyyy/MM/dd HH:mm:ss");
    const auto blank = stamp.find(' ');
    m_dateLabel->setText(Fnd::Str(stamp.substr(0, blank)));
    // "2024/01/05 08:30:00" splits at index 10. Without a blank the whole text goes to the date
    // line, and the check is needed because npos + 1 wraps to 0 and would repeat it here.
    m_timeLabel->setText(blank == std::string::npos ? Fnd::Str() : Fnd::Str(stamp.substr(blank + 1)));
    m_amountLabel->setText(ZMChineseConvert::languageAutoConvert(model->jiapingtaibi));
    m_remarkLabel->setText(ZMChineseConvert::languageAutoConvert(model->remark));
    // Set on every binding, so a reused row does not keep the arrow state of its previous model.
    m_noteArrow->setHidden(model->content.isNil() || model->content.isEmpty());
}
