#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Home tab.
class HomeVC : public BaseVC {
public:
    UI_OBJECT(HomeVC, BaseVC)

    // Creates the local tables and restores the stored session (UserHelper::restoreSession).
    void viewDidLoad() override;
};
