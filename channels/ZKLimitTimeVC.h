#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The limited-time discount page. The page itself is still to be built; the recommend page opens it.
class ZKLimitTimeVC : public BaseVC {
public:
    UI_OBJECT(ZKLimitTimeVC, BaseVC)
};
