#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The suggestion form. The page itself is still to be built; the router opens it.
class AppSuggestVC : public BaseVC {
public:
    UI_OBJECT(AppSuggestVC, BaseVC)
};
