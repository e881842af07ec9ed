#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The game transfer page. The page itself is still to be built; the router opens it.
class MoveGameVC : public BaseVC {
public:
    UI_OBJECT(MoveGameVC, BaseVC)
};
