#pragma once

#include "platform/foundation/Json.h"

#include <memory>
#include <string>

namespace Fnd {

// A posted notification: its name, the posting object (an opaque identity, may be null) and
// its userInfo (a JSON object; null when the poster gave none).
struct Notification {
    std::string name;
    std::shared_ptr<void> object;
    Json userInfo;
};

}
