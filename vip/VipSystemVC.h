#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The membership centre. The page itself is still to be built; the router opens it.
class VipSystemVC : public BaseVC {
public:
    UI_OBJECT(VipSystemVC, BaseVC)
};
