#pragma once

#include "platform/ui/UserContentController.h"

#include <memory>

namespace UI {

// Page preferences of a web view.
struct WebPreferences {
    double minimumFontSize { 0 };
    bool javaScriptEnabled { true };
    bool javaScriptCanOpenWindowsAutomatically { false };
};

// What a web view is made with. A value; the user-content controller is shared.
struct WebViewConfiguration {
    WebPreferences preferences;
    std::shared_ptr<UserContentController> userContentController { UserContentController::make() };
};

}
