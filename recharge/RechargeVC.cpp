#include "recharge/RechargeVC.h"

#include "core/startup/RootTabBar.h"
#include "core/startup/TempData.h"

void RechargeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (!TempData::getuserdata())
        return;
    if (auto tabs = RootTabBar::current())
        tabs->connectWebSocket();
}
