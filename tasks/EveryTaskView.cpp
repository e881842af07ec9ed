/*
 * Builds a task row once and then redraws it from whichever task it is given. initSubview() lays
 * out the fixed parts and stacks three status controls in the same right-hand place;
 * setTaskModel() fills in the texts, fits the title and counter widths, and leaves one of the
 * three visible. A tap on either button ends in finishTask(), which passes the stored task and the
 * row's tag to the delegate and decides nothing itself.
 */
#include "tasks/EveryTaskView.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "tasks/EveryTaskViewDelegate.h"
#include "kernel/models/TaskModel.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

std::shared_ptr<UI::Label> rowLabel(UI::View& parent, const Gfx::Rect& frame, const Gfx::Font& font, std::uint32_t color)
{
    auto label = UI::Label::make(frame);
    label->setFont(font);
    label->setTextColor(Gfx::Color::rgb(color));
    parent.addSubview(label);
    return label;
}

// The label's one-line width, at most `limit`.
double textWidth(const UI::Label& label, double limit) { return std::min(label.sizeThatFits({ limit, 20 }).width, limit); }

}

void EveryTaskView::initWithFrame(const Gfx::Rect& frame)
{
    UI::View::initWithFrame(frame);
    initSubview();
}

// Places each part from the frame of the one before. The icon ends at x 35, so texts start at 45;
// the description ends at y 60, the divider at 70.5, and the points line runs from 80.5 to 96.5.
void EveryTaskView::initSubview()
{
    const double W = UI::Screen::main().width();
    m_taskImg = UI::ImageView::make(Gfx::Rect { 15, 20, 20, 20 });
    addSubview(m_taskImg);
    const double textX = m_taskImg->frame().maxX() + 10;
    // Title and counter start with no width; setTaskModel() sizes them once their texts are known.
    m_titleLab = rowLabel(*this, { textX, 20, 0, 20 }, Gfx::Font::boldSystem(14), 0x232323);
    m_numLab = rowLabel(*this, { textX, 20, 0, 20 }, Gfx::Font::boldSystem(10), 0x999999);
    m_subtitleLab = rowLabel(*this, { textX, m_titleLab->frame().maxY() + 5, W - 120, 15 }, Gfx::Font::boldSystem(12), 0x999999);
    auto divider = UI::View::make({ 45, m_subtitleLab->frame().maxY() + 10, W - 60, 0.5 });
    divider->setBackgroundColor(Gfx::Color::rgb(0xEEEEEE));
    addSubview(divider);
    const double below = divider->frame().maxY();
    m_pointTipLab = rowLabel(*this, { textX, below + 10, 48, 16 }, Gfx::Font::system(9), 0x198FFF);
    m_pointTipLab->setBackgroundColor(Gfx::Color::rgb(0xFFF4E8));
    m_pointTipLab->layer().setCornerRadius(8);
    m_pointTipLab->setClipsToBounds(true);
    // The leading spaces keep the text clear of the points picture, which lies over the pill from
    // x 55 to 66 while the pill itself starts at 45.
    m_pointTipLab->setText(Fnd::Str("         " + textAt(LanguageManage::shared().userCenterTextData, 89)));
    m_pointImg = UI::ImageView::make(Gfx::Rect { m_taskImg->frame().maxX() + 20, below + 12.5, 11, 11 });
    m_pointImg->setImage(UI::Image::named("qoa_task_point"));
    addSubview(m_pointImg);
    m_pointLab = rowLabel(*this, { m_pointTipLab->frame().maxX() + 5, below + 10, 250, 16 }, Gfx::Font::system(11), 0x198FFF);

    // This button, m_finishBtn and m_finishImg share one place, so setTaskModel() must hide two of
    // them.
    m_doingBtn = rowButton({ W - 75, 20, 60, 25 });
    m_doingBtn->layer().setBorderWidth(1);
    m_doingBtn->layer().setBorderColor(Gfx::Color::rgb(0x288DFF));
    m_doingBtn->setTitle(Fnd::Str("进行中"));
    m_doingBtn->setTitleColor(Gfx::Color::rgb(0x288DFF));
    m_finishBtn = rowButton({ W - 75, 20, 60, 25 });
    m_finishBtn->setBackgroundColor(Gfx::Color::rgb(0x288DFF));
    m_finishBtn->setTitle(Fnd::Str(textAt(LanguageManage::shared().gameDetailTextData, 47)));
    m_finishBtn->setTitleColor(Gfx::Color::whiteColor());
    // The inset moves the title past the tick, which covers x 8 to 23 inside the button.
    m_finishBtn->setTitleEdgeInsets({ 0, 23, 0, 0 });
    auto tick = UI::ImageView::make(Gfx::Rect { 8, 5, 15, 15 });
    tick->setImage(UI::Image::named("qoa_task_tick"));
    m_finishBtn->addSubview(tick);
    // Taller than the buttons but centred on the same height: 17.5 + 15 and 20 + 12.5 both give
    // 32.5.
    m_finishImg = UI::ImageView::make(Gfx::Rect { W - 75, 17.5, 60, 30 });
    m_finishImg->setImage(UI::Image::named("qoa_task_finish"));
    addSubview(m_finishImg);
}

std::shared_ptr<UI::Button> EveryTaskView::rowButton(const Gfx::Rect& frame)
{
    auto button = UI::Button::make(frame);
    // Half of the 25-point height both callers pass, which makes the ends round.
    button->layer().setCornerRadius(12.5);
    button->titleLabel()->setFont(Gfx::Font::system(12));
    // The row owns the button, so a strong capture in its action would keep the row alive for
    // good.
    std::weak_ptr<EveryTaskView> weak = sharedAs<EveryTaskView>();
    button->addAction(
        [weak] {
            if (auto self = weak.lock())
                self->finishTask();
        },
        UI::ControlEventTouchUpInside);
    addSubview(button);
    return button;
}

void EveryTaskView::setTaskModel(std::shared_ptr<TaskModel> task)
{
    taskModel = std::move(task);
    // A null task is stored, but the row goes on showing the previous one.
    if (!taskModel)
        return;
    const double W = UI::Screen::main().width();
    m_taskImg->setImage(UI::Image::named(taskModel->task_icon.utf8()));
    m_titleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(taskModel->task_name)));
    auto title = m_titleLab->frame();
    // Measured after the text is set, and capped to keep the counter off the buttons. On a
    // 375-point screen a long title stops at 45 + 225 = 270 and the counter starts at 275, before
    // the button at 300.
    title.size.width = textWidth(*m_titleLab, W - 150);
    m_titleLab->setFrame(title);
    m_numLab->setText(Fnd::Str("(" + std::to_string(taskModel->finished_count) + "/" + std::to_string(taskModel->task_count) + ")"));
    m_numLab->setFrame({ title.maxX() + 5, 20, textWidth(*m_numLab, W), 20 });
    m_subtitleLab->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(taskModel->task_description)));
    m_pointLab->setText(Fnd::Str("+" + std::to_string(taskModel->reward_integral)));
    // Claimable and claimed have their own controls; any other status shows as not done yet.
    const auto status = taskModel->task_status;
    // The three conditions exclude each other, so exactly one control shows for any status.
    m_doingBtn->setHidden(status == TaskStatusClaimable || status == TaskStatusClaimed);
    m_finishBtn->setHidden(status != TaskStatusClaimable);
    m_finishImg->setHidden(status != TaskStatusClaimed);
}

// Runs for both buttons; the delegate tells "go and do it" from "claim it" by the task's status.
// Without a living delegate the tap does nothing.
void EveryTaskView::finishTask()
{
    if (auto target = delegate.lock())
        target->EveryTaskView_getTask(taskModel, tag());
}
