#pragma once

#include "platform/ui/Button.h"

#include <memory>

namespace UI {

class AlertAction;

// The button of one alert action (a button subclass, so the repeated-tap guard leaves it
// alone; the alert runs at most one action).
class AlertActionButton : public Button {
public:
    UI_OBJECT(AlertActionButton, Button, "_UIAlertControllerActionView")

    std::shared_ptr<AlertAction> action() const { return m_action.lock(); }
    void setAction(const std::shared_ptr<AlertAction>& action) { m_action = action; }

private:
    std::weak_ptr<AlertAction> m_action;
};

}
