#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The choice of the game type for a rebate application. The page itself is still to be built; the router opens it.
class ChooseApplyGameTypeVC : public BaseVC {
public:
    UI_OBJECT(ChooseApplyGameTypeVC, BaseVC)
};
