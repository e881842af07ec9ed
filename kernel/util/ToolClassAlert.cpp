/*
 * Builds an alert with left-aligned message text and a single cancel action, and returns it
 * unpresented, so showing it is up to the caller.
 */
#include "kernel/util/ToolClass.h"

#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"

std::shared_ptr<UI::AlertController> ToolClass::alert(const Fnd::Str& message, const Fnd::Str& title,
    const Fnd::Str& cancel)
{
    auto alert = UI::AlertController::make(title, message, UI::AlertControllerStyle::Alert);
    alert->setMessageAlignment(Gfx::TextAlignment::Left);
    alert->addAction(UI::AlertAction::make(cancel, UI::AlertActionStyle::Cancel));
    return alert;
}
