#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Video tab.
class ShortVideoVC : public BaseVC {
public:
    UI_OBJECT(ShortVideoVC, BaseVC)
};
