#pragma once

#include "core/screens/BaseVC.h"

// The task centre "任务赚金". The page itself is still to be built; the recommend page opens it.
class ZRTaskCenterVC : public BaseVC {
public:
    UI_OBJECT(ZRTaskCenterVC, BaseVC)
};
