#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// The saved bank cards of the user. Still to be built.
class YiLianPayMyBankCardVC : public BaseVC {
public:
    UI_OBJECT(YiLianPayMyBankCardVC, BaseVC)
};
