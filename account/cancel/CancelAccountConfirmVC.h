#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Str.h"

#include <functional>
#include <memory>
#include <string_view>

// The cancellation's confirmation: the consequences once more, then "user_shield" with the
// password. On success the session ends on the device and the finish screen follows; a
// refusal returns to the password screen, whose field `passworkErr` empties.
class CancelAccountConfirmVC : public BaseVC {
public:
    UI_OBJECT(CancelAccountConfirmVC, BaseVC)

    void viewDidLoad() override;

    // Sends the cancellation.
    void submit();
    // Back to the first screen of the navigation stack.
    void cancelClick();

    const Fnd::Str& passwordStr() const { return m_passwordStr; }
    void setPasswordStr(Fnd::Str password) { m_passwordStr = std::move(password); }
    void setPassworkErr(std::function<void()> block) { m_passworkErr = std::move(block); }

private:
    void cancelled();

    Fnd::Str m_passwordStr;
    std::function<void()> m_passworkErr;
};
