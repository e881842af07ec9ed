#include "recharge/RechargeVC.h"

#include "core/shell/KBTabbarController.h"
#include "core/startup/TempData.h"

void RechargeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (!TempData::getuserdata())
        return;
    if (auto tabs = KBTabbarController::kbVC())
        tabs->connectWebSocket();
}
