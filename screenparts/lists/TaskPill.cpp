/*
 * Builds a status pill out of stacked views and recolours it when the task's status changes. In
 * make the label is laid over a gradient that starts hidden, and a clear button is put over the
 * pill to take the taps. style can be called repeatedly in any order of statuses, because its
 * branches all set the text, the gradient's visibility, the border width, the background and the
 * text colour.
 */
#include "screenparts/lists/TaskPill.h"

#include "screenparts/views/EditionParts.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/TextArray.h"
#include "kernel/util/ToolClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "kernel/models/TaskModel.h"

TaskPill TaskPill::make(UI::View& host, const Gfx::Rect& frame, std::weak_ptr<const void> owner, std::function<void()> action)
{
    TaskPill pill;
    pill.view = UI::View::make(frame);
    // Half the height makes the ends round: 12 for a pill 24 high. The clipping cuts the gradient
    // to the same shape.
    pill.view->layer().setCornerRadius(frame.size.height / 2);
    pill.view->setClipsToBounds(true);
    pill.layer = EditionParts::horizontalGradient(*pill.view, 0xFF9600, 0xFF3C00);
    pill.layer->setHidden(true);
    pill.label = UI::Label::make(Gfx::Rect { 0, 0, frame.size.width, frame.size.height });
    pill.label->setFont(Gfx::Font::system(12));
    pill.label->setTextColor(Gfx::Color::whiteColor());
    pill.label->setTextAlignment(Gfx::TextAlignment::Center);
    pill.view->addSubview(pill.label);
    host.addSubview(pill.view);
    // The button is a sibling of the pill in the host, not its child, so it uses the same frame.
    // Code that moves or hides the pill has to do the same to the button.
    pill.button = EditionParts::button(frame, std::move(owner), std::move(action));
    pill.button->setBackgroundColor(Gfx::Color::clear());
    host.addSubview(pill.button);
    return pill;
}

void TaskPill::style(std::int32_t status, const Fnd::Str& openText) const
{
    auto& texts = LanguageManage::shared();
    if (status == TaskStatusClaimable) {
        label->setText(Fnd::Str(textAt(texts.gameDetailTextData, 47)));
        // The gradient covers the white background set below; without it the white text would be
        // unreadable.
        layer->setHidden(false);
        view->layer().setBorderWidth(0);
        view->setBackgroundColor(ToolClass::colorWithHex(0xFFFFFF));
        label->setTextColor(ToolClass::colorWithHex(0xFFFFFF));
    } else if (status == TaskStatusClaimed) {
        label->setText(Fnd::Str(textAt(texts.userCenterTextData, 369)));
        layer->setHidden(true);
        view->layer().setBorderWidth(0);
        view->setBackgroundColor(ToolClass::colorWithHex(0xCCCCCC));
        label->setTextColor(ToolClass::colorWithHex(0xFFFFFF));
    } else {
        // Every status other than the two above ends here, unknown values included. The border
        // colour is set in this branch alone, as the others have a border of width 0.
        label->setText(openText);
        layer->setHidden(true);
        view->layer().setBorderWidth(1);
        view->layer().setBorderColor(ToolClass::colorWithHex(0x288DFF));
        view->setBackgroundColor(ToolClass::colorWithHex(0xFFFFFF));
        label->setTextColor(ToolClass::colorWithHex(0x288DFF));
    }
}
