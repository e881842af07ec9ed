#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// One trial-play task. The page itself is still to be built; the router opens it.
class TrailPlayDetailVC : public BaseVC {
public:
    UI_OBJECT(TrailPlayDetailVC, BaseVC)

    void setTid(int value) { tid = value; }

    // The trial's id.
    int tid { 0 };
};
