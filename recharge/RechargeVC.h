#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// The platform-coin recharge page, presented full screen in its own BaseNavVC with backFlag
// "1". Each time it appears while a user is logged in it asks the root tab bar to open the
// recharge WebSocket; when it goes away the socket is closed (BaseVC's teardown).
class RechargeVC : public BaseVC {
public:
    UI_OBJECT(RechargeVC, BaseVC)

    void setBackFlag(Fnd::Str flag) { backFlag = std::move(flag); }
    void viewWillAppear(bool animated) override;
    bool isRechargePage() const override { return true; }
};
