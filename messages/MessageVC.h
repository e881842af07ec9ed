#pragma once

#include "core/screens/BaseVC.h"

// The message centre, in its least form: its title over an empty list.
class MessageVC : public BaseVC {
public:
    UI_OBJECT(MessageVC, BaseVC)

    void viewDidLoad() override;
};
