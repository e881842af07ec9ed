#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Discover tab. The page itself is still to be built.
class DiscoverVC : public BaseVC {
public:
    UI_OBJECT(DiscoverVC, BaseVC)
};
