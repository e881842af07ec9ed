#pragma once

#include "core/screens/BaseVC.h"

#include <memory>
#include <string_view>

// The invite-friends and share page. The page itself is still to be built; the router opens it.
class ShareVC : public BaseVC {
public:
    UI_OBJECT(ShareVC, BaseVC)
};
