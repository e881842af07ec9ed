#pragma once

#include "core/screens/BaseVC.h"

// The rookie task page "新手任务". The page itself is still to be built.
class ZRRookieTaskVC : public BaseVC {
public:
    UI_OBJECT(ZRRookieTaskVC, BaseVC)
};
