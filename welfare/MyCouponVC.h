#pragma once

#include "core/screens/BaseVC.h"

// The user's vouchers page, in its least form: its title over an empty list.
class MyCouponVC : public BaseVC {
public:
    UI_OBJECT(MyCouponVC, BaseVC)

    void viewDidLoad() override;
};
