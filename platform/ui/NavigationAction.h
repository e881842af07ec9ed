#pragma once

#include "platform/ui/WebRequest.h"

namespace UI {

enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };
enum class NavigationActionPolicy { Cancel, Allow };

// A navigation the web view is about to make, as its policy hook sees it.
struct NavigationAction {
    WebRequest request;
    NavigationType navigationType { NavigationType::Other };
    // The main frame (every navigation of this web view).
    bool targetFrameIsMainFrame { true };
    // A server redirect of a navigation already allowed.
    bool isRedirect { false };
};

}
