#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The trial-play list page. The page itself is still to be built; the router opens it.
class TrailPlayVC : public BaseVC {
public:
    UI_OBJECT(TrailPlayVC, BaseVC)
};
