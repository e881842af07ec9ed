#pragma once

#include "core/screens/BaseVC.h"

// The platform-coin income and expense records. The page itself is still to be built; the
// recharge page's "明细" pushes it.
class OrderVC : public BaseVC {
public:
    UI_OBJECT(OrderVC, BaseVC)
};
