#pragma once

#include "platform/ui/TabBarController.h"

#include <memory>
#include <string>

// What screens may ask of the window's root tab bar. The shell's tab bar implements it and
// sets itself as AppDelegate's `kbVC`; screens reach it through that, never through the shell.
class RootTabBar : public UI::TabBarController {
public:
    // The root tab bar of this Environment: AppDelegate's kbVC, else the last one whose view
    // loaded, while it lives; null when there is none.
    static std::shared_ptr<RootTabBar> current();

    // Any thread: hides the message dot when count < 1, shows it otherwise.
    virtual void setRedDotLabel(int count) = 0;
    // The recharge WebSocket and the orders it announces.
    virtual void connectWebSocket() = 0;
    virtual void unConnectWebSocket() = 0;
    virtual void addRechargeOrder(const std::string& orderNumber) = 0;

protected:
    // Called by the implementation when its view loads.
    void becomeCurrent();
};
