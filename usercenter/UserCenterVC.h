#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Me tab.
class UserCenterVC : public BaseVC {
public:
    UI_OBJECT(UserCenterVC, BaseVC)
};
