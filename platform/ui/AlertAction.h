#pragma once

#include "platform/foundation/Str.h"
#include "platform/ui/Object.h"

#include <functional>
#include <memory>

namespace UI {

enum class AlertActionStyle { Default, Cancel, Destructive };

// One button of an alert controller; its handler runs after the alert has been dismissed.
class AlertAction : public Object {
public:
    using Handler = std::function<void(AlertAction&)>;

    UI_OBJECT_IDENTITY(AlertAction, Object, "UIAlertAction")
    static std::shared_ptr<AlertAction> make(Fnd::Str title, AlertActionStyle style, Handler handler = {});

    AlertAction() = default;

    const Fnd::Str& title() const { return m_title; }
    AlertActionStyle style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Runs the handler (if any).
    void perform();

private:
    Fnd::Str m_title;
    AlertActionStyle m_style { AlertActionStyle::Default };
    Handler m_handler;
    bool m_enabled { true };
};

}
