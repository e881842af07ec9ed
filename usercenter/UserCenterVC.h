#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Me tab. The page itself is still to be built.
class UserCenterVC : public BaseVC {
public:
    UI_OBJECT(UserCenterVC, BaseVC)
};
