#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The games a reward can be applied for, of one game type (3: H5 games). The page itself is
// still to be built; the H5 game player opens it.
class BTCanApplyGameVC : public BaseVC {
public:
    UI_OBJECT(BTCanApplyGameVC, BaseVC)

    void setGame_type(int type) { game_type = type; }

    int game_type { 0 };
};
