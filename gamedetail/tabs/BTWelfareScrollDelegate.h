#pragma once

#include "gamedetail/tabs/WelfareScrollDelegate.h"

// The host of the earlier welfare tab (BTWelfareScroll).
class BTWelfareScrollDelegate : public virtual WelfareScrollDelegate { };
