#pragma once

#include "gamedetail/tabs/WelfareScrollDelegate.h"

// The host of the activity tab (BTActScroll).
class BTActScrollDelegate : public virtual WelfareScrollDelegate { };
