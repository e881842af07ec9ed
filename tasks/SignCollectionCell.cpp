/*
 * Builds the subviews of one calendar day and then restyles them from each TaskModel it is handed.
 * is_today splits the days into today (1), past (0) and any other value, which is drawn as a day
 * still to come; is_sign then decides between the stamp and a badge. The stamp and the badge
 * exclude each other, and so do the points label and the coin. Cells are reused, so whatever is
 * visible must get its text, picture and colours on every pass.
 */
#include "tasks/SignCollectionCell.h"

#include "screenparts/views/DetailTexts.h"
#include "screenparts/views/DetailViews.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "kernel/models/TaskModel.h"

#include <string>

UI_REGISTER_CLASS(SignCollectionCell)

void SignCollectionCell::initWithFrame(const Gfx::Rect& frame)
{
    UI::CollectionViewCell::initWithFrame(frame);
    // Five such widths and five gaps of 10 fill the strip, which is the screen less 60: at 375, w
    // is 53 and 5 * 63 is 315.
    const double w = (UI::Screen::main().width() - 110) / 5;
    auto* content = contentView().get();
    content->setBackgroundColor(Gfx::Color::clear());
    dateLab = DetailViews::label(content, { 0, 0, w, 20 }, Fnd::Str(), Gfx::Font::system(12), 0xFFFFFF, Gfx::TextAlignment::Center);
    stateLab = DetailViews::label(content, { (w - 40) / 2, 30, 40, 20 }, Fnd::Str(), Gfx::Font::system(12), 0xFFFFFF,
        Gfx::TextAlignment::Center);
    DetailViews::round(*stateLab, 10);
    // The signed stamp.
    stateImg = DetailViews::picture(content, { (w - 40) / 2, 20, 40, 40 }, UI::Image::named("qoa_task_signed"));
    goldLab = DetailViews::label(content, { 0, 60, w, 25 }, Fnd::Str(), Gfx::Font::system(14), 0xFFE400, Gfx::TextAlignment::Center);
    goldImg = DetailViews::picture(content, { (w - 25) / 2, 60, 25, 25 }, nullptr);
}

void SignCollectionCell::setTaskModel(const std::shared_ptr<TaskModel>& model)
{
    taskModel = model;
    // Without a model the subviews keep what they showed before.
    if (!model)
        return;
    dateLab->setText(model->day_time);
    const bool today = model->is_today == 1;
    const bool past = model->is_today == 0;
    const bool signedDay = model->is_sign == 1;
    dateLab->setTextColor(ToolClass::colorWithHex(today ? 0xFFE400 : 0xFFFFFF));

    // Signed, today or in the past: the stamp and the day's points.
    const bool stamped = (today || past) && signedDay;
    stateImg->setHidden(!stamped);
    stateLab->setHidden(stamped);
    // The points show for a stamped or a past day, the coin for the rest: today while unsigned,
    // and days to come.
    goldLab->setHidden(!stamped && !past);
    goldImg->setHidden(stamped || past);
    if (stamped) {
        goldLab->setText(Fnd::Str("+" + std::to_string(model->integral)));
        goldLab->setTextColor(ToolClass::colorWithHex(0xFFE400));
        // The badge is hidden in this case, so its old text and colours may stay.
        return;
    }
    std::uint32_t badge = 0xB0CAFF;
    std::uint32_t border = 0xB0CAFF;
    std::uint32_t text = 0xFFFFFF;
    if (today) {
        stateLab->setText(Fnd::Str(DetailTexts::userCenter(386)));
        badge = border = 0xFFE400;
        text = 0x7B9EE6;
        goldImg->setImage(UI::Image::named("qoa_task_gold1"));
    } else if (past) {
        stateLab->setText(Fnd::Str(DetailTexts::userCenter(384)));
        goldLab->setText(Fnd::Str("+0"));
        goldLab->setTextColor(ToolClass::colorWithHex(0xFFFFFF));
    } else {
        stateLab->setText(Fnd::Str(DetailTexts::userCenter(386)));
        border = 0xFFFFFF;
        goldImg->setImage(UI::Image::named("qoa_task_gold2"));
    }
    stateLab->setBackgroundColor(ToolClass::colorWithHex(badge));
    DetailViews::border(*stateLab, 1, border);
    stateLab->setTextColor(ToolClass::colorWithHex(text));
}
