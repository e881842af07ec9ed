#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Discover tab.
class DiscoverVC : public BaseVC {
public:
    UI_OBJECT(DiscoverVC, BaseVC)
};
