#pragma once

#include "platform/foundation/Json.h"

#include <string>

namespace UI {

// A message a page posted to a named handler.
struct ScriptMessage {
    std::string name;
    // What the page posted (a text when it posted a text).
    Fnd::Json body;
    // The address of the frame that sent it.
    std::string frameURL;
    bool isMainFrame { true };
};

}
