#pragma once

#include "kernel/base/BaseVC.h"

#include <memory>
#include <string_view>

namespace UI {
class TextField;
}

// The cancellation's password step: the login password (6 to 18 characters) is handed to
// the confirmation screen, which empties this field again when the server refuses it.
class CancelAccountPasswordVC : public BaseVC {
public:
    UI_OBJECT(CancelAccountPasswordVC, BaseVC)

    void viewDidLoad() override;

    // Checks the length, then pushes the confirmation screen with the password.
    void submit();

    std::shared_ptr<UI::TextField> passwordText;
};
