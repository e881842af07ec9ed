#pragma once

#include "platform/ui/Button.h"

#include <memory>

namespace UI {

class AlertAction;

// The button of one alert action (a button subclass, so the repeated-tap guard leaves it
// alone; the alert runs at most one action).
class AlertActionButton : public Button {
public:
    static const char* staticClassName() { return "_UIAlertControllerActionView"; }
    const char* className() const override { return staticClassName(); }
    bool isKindOfClassNamed(std::string_view name) const override
    {
        return name == staticClassName() || Button::isKindOfClassNamed(name);
    }
    static std::shared_ptr<AlertActionButton> make(const Gfx::Rect& frame = {}) { return makeView<AlertActionButton>(frame); }

    std::shared_ptr<AlertAction> action() const { return m_action.lock(); }
    void setAction(const std::shared_ptr<AlertAction>& action) { m_action = action; }

private:
    std::weak_ptr<AlertAction> m_action;
};

}
