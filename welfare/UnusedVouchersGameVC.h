#pragma once

#include "core/screens/BaseVC.h"

// The games a general voucher does not count in. The page itself is still to be built.
class UnusedVouchersGameVC : public BaseVC {
public:
    UI_OBJECT(UnusedVouchersGameVC, BaseVC)
};
