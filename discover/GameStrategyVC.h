#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The list of guide articles and news. The page itself is still to be built; the router opens it.
class GameStrategyVC : public BaseVC {
public:
    UI_OBJECT(GameStrategyVC, BaseVC)
};
