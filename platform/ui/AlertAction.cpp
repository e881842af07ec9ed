/*
 * Builds alert actions and runs their handlers on request.
 */
#include "platform/ui/AlertAction.h"

namespace UI {

std::shared_ptr<AlertAction> AlertAction::make(Fnd::Str title, AlertActionStyle style, Handler handler)
{
    auto action = alloc<AlertAction>();
    action->m_title = std::move(title);
    action->m_style = style;
    action->m_handler = std::move(handler);
    return action;
}

void AlertAction::perform()
{
    if (m_handler) {
        // The copy keeps the closure alive even if running it destroys this action.
        auto handler = m_handler;
        handler(*this);
    }
}

}
