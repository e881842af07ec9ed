#pragma once

#include "gamedetail/tabs/WelfareScrollDelegate.h"

// The host of the welfare tab (BTWelfareTableView).
class BTWelfareTableViewDelegate : public virtual WelfareScrollDelegate { };
