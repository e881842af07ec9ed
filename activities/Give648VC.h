#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The gift-pack activity page "送648". The page itself is still to be built; the recommend page opens it.
class Give648VC : public BaseVC {
public:
    UI_OBJECT(Give648VC, BaseVC)
};
