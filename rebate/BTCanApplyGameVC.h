#pragma once

#include "core/screens/BaseVC.h"

// The BT games a rebate can be applied for. The screen itself is still to be built.
class BTCanApplyGameVC : public BaseVC {
public:
    UI_OBJECT(BTCanApplyGameVC, BaseVC)
};
