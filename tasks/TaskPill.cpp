/*
 * Builds a small status pill once and restyles it in place as the status changes. make leaves the
 * gradient hidden and the label without text, so style has to follow before the pill shows a
 * state. Copies of the struct share the same views, which is also why style can be const.
 */
#include "tasks/TaskPill.h"

#include "core/texts/LanguageManage.h"
#include "core/texts/TextArray.h"
#include "platform/render/Color.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "tasks/TaskModel.h"

#include <utility>

TaskPill TaskPill::make(UI::View& card, const Gfx::Rect& frame, int tag, std::function<void(const UI::Button&)> tapped)
{
    TaskPill pill;
    pill.view = UI::View::make(frame);
    pill.view->layer().setCornerRadius(12);
    pill.view->setClipsToBounds(true);
    pill.layer = UI::GradientLayer::make();
    // The gradient and the label are fixed at 55 by 24 whatever `frame` says, so a larger frame
    // would not be filled.
    pill.layer->setFrame({ 0, 0, 55, 24 });
    pill.layer->setColors({ Gfx::Color::rgb(0xFF9600), Gfx::Color::rgb(0xFF3C00) });
    pill.layer->setStartPoint({ 0, 0 });
    pill.layer->setEndPoint({ 1, 0 });
    pill.layer->setHidden(true);
    pill.view->layer().addSublayer(pill.layer);
    pill.label = UI::Label::make(Gfx::Rect { 0, 0, 55, 24 });
    pill.label->setFont(Gfx::Font::system(12));
    pill.label->setTextAlignment(Gfx::TextAlignment::Center);
    pill.view->addSubview(pill.label);
    card.addSubview(pill.view);

    // The button is a sibling of the pill on the card, added after it so that it lies on top and
    // receives the tap.
    pill.button = UI::Button::make(frame);
    pill.button->setTag(tag);
    // The button stores this action, so capturing it strongly would make it keep itself alive.
    std::weak_ptr<UI::Button> weakButton = pill.button;
    pill.button->addAction(
        [weakButton, tapped = std::move(tapped)] {
            if (auto button = weakButton.lock(); button && tapped)
                tapped(*button);
        },
        UI::ControlEventTouchUpInside);
    card.addSubview(pill.button);
    return pill;
}

void TaskPill::style(std::int32_t status, const std::string& todo) const
{
    const bool claimable = status == TaskStatusClaimable;
    const bool claimed = status == TaskStatusClaimed;
    if (claimable)
        label->setText(Fnd::Str(textAt(LanguageManage::shared().gameDetailTextData, 47)));
    else
        label->setText(Fnd::Str(claimed ? textAt(LanguageManage::shared().userCenterTextData, 369) : todo));
    layer->setHidden(!claimable);
    // Both finished states drop the border by width alone; its old colour may remain, unseen,
    // until the width is 1 again.
    view->layer().setBorderWidth(claimable || claimed ? 0 : 1);
    if (!claimable && !claimed)
        view->layer().setBorderColor(Gfx::Color::rgb(0x288DFF));
    view->setBackgroundColor(Gfx::Color::rgb(claimed ? 0xCCCCCC : 0xFFFFFF));
    label->setTextColor(Gfx::Color::rgb(claimable || claimed ? 0xFFFFFF : 0x288DFF));
}
