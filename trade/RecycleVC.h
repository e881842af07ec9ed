#pragma once

#include "core/screens/BaseVC.h"

// The small-account recycling page. The page itself is still to be built.
class RecycleVC : public BaseVC {
public:
    UI_OBJECT(RecycleVC, BaseVC)
};
