#pragma once

#include "core/screens/BaseVC.h"

#include <cstdint>

// The rebate help page "回馈帮助": the guide, or (`showType` 1) the questions scrolled to
// `showRow`. The page itself is still to be built.
class BTRebateHelpVC : public BaseVC {
public:
    UI_OBJECT(BTRebateHelpVC, BaseVC)

    std::int32_t showType { 0 };
    std::int32_t showRow { 0 };
};
