#pragma once

#include "core/screens/BaseVC.h"

// The daily task page "每日任务". The page itself is still to be built.
class ZRDailyTaskVC : public BaseVC {
public:
    UI_OBJECT(ZRDailyTaskVC, BaseVC)
};
