#pragma once

#include "core/screens/BaseVC.h"

#include <memory>

// Root screen of the Video tab. The page itself is still to be built.
class ShortVideoVC : public BaseVC {
public:
    UI_OBJECT(ShortVideoVC, BaseVC)
};
