#pragma once

#include "core/screens/BaseVC.h"

// The new-server table, in its least form until the catalogue screens are built: its title
// (the view controller's) and the height its server table takes when it is pushed on its own.
class GameNewServerVC : public BaseVC {
public:
    UI_OBJECT(GameNewServerVC, BaseVC)

    void setTableH(float height) { tableH = height; }
    float tableH { 0 };
};
