#pragma once

#include "gamedetail/tabs/WelfareScrollDelegate.h"

// The host of the gift tab (BTGiftScroll).
class BTGiftScrollDelegate : public virtual WelfareScrollDelegate { };
