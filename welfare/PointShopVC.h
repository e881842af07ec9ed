#pragma once

#include "core/screens/BaseVC.h"

// The points shop "积分商城". The page itself is still to be built.
class PointShopVC : public BaseVC {
public:
    UI_OBJECT(PointShopVC, BaseVC)
};
