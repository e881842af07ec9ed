#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The games a rebate can be applied for. The page itself is still to be built; the recommend page opens it.
class ApplyGameVC : public BaseVC {
public:
    UI_OBJECT(ApplyGameVC, BaseVC)
};
