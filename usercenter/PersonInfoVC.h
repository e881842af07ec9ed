#pragma once

#include "core/screens/BaseVC.h"

// The logged-in user's personal information page. The page itself is still to be built.
class PersonInfoVC : public BaseVC {
public:
    UI_OBJECT(PersonInfoVC, BaseVC)
};
