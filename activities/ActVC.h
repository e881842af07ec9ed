#pragma once

#include "core/screens/BaseVC.h"

// The activities and announcements page, told whether the Me tab's new-announcement dot was
// hidden. The page itself is still to be built.
class ActVC : public BaseVC {
public:
    UI_OBJECT(ActVC, BaseVC)

    void setIsRedPoint(bool value) { isRedPoint = value; }

    bool isRedPoint { false };
};
