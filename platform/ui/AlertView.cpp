/*
 * Shows an alert addressed by button index through an AlertController with one action per button.
 * Actions are added in the order of the titles, so a button's index is also its action's index in
 * the controller. The controller is held weakly and its lifetime decides isVisible.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VisibleController.h"
#include "platform/ui/Window.h"

namespace UI {

std::shared_ptr<AlertView> AlertView::make(Fnd::Str title, Fnd::Str message, std::weak_ptr<AlertViewDelegate> delegate,
    Fnd::Str cancelButtonTitle, std::vector<Fnd::Str> otherButtonTitles)
{
    auto alert = alloc<AlertView>();
    alert->m_title = std::move(title);
    alert->m_message = std::move(message);
    alert->m_delegate = std::move(delegate);
    // Has to be read before the title is moved away. An empty title that isn't nil still makes a
    // cancel button.
    alert->m_hasCancel = !cancelButtonTitle.isNil();
    if (alert->m_hasCancel)
        alert->m_buttonTitles.push_back(std::move(cancelButtonTitle));
    for (auto& other : otherButtonTitles)
        alert->m_buttonTitles.push_back(std::move(other));
    return alert;
}

Fnd::Str AlertView::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons())
        return {};
    return m_buttonTitles[static_cast<std::size_t>(index)];
}

bool AlertView::show()
{
    auto window = Screen::main().keyWindow();
    auto presenter = window ? visibleViewController(*window) : nullptr;
    // Also refuses while the controller of an earlier show is alive.
    if (!presenter || isVisible())
        return false;
    auto controller = AlertController::make(m_title, m_message, AlertControllerStyle::Alert);
    m_controller = controller;
    auto self = sharedAs<AlertView>();
    for (int index = 0; index < numberOfButtons(); ++index) {
        auto style = index == cancelButtonIndex() ? AlertActionStyle::Cancel : AlertActionStyle::Default;
        // The closure owns the alert, so callers needn't keep it; m_controller being weak, this
        // makes no cycle.
        controller->addAction(AlertAction::make(m_buttonTitles[static_cast<std::size_t>(index)], style,
            [self, index](AlertAction&) {
                // Looked up at the tap, so a delegate set after show is the one told.
                if (auto delegate = self->delegate())
                    delegate->alertViewClickedButtonAtIndex(*self, index);
            }));
    }
    presenter->presentViewController(controller, true);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    auto controller = m_controller.lock();
    if (!controller || index < 0 || index >= static_cast<int>(controller->actions().size()))
        return;
    // Takes the same path as a real tap, so it has no effect once an action has been taken.
    controller->tapAction(controller->actions()[static_cast<std::size_t>(index)]);
}

}
