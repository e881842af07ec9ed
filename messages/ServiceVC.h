#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The customer-service centre. The page itself is still to be built; the router opens it.
class ServiceVC : public BaseVC {
public:
    UI_OBJECT(ServiceVC, BaseVC)
};
