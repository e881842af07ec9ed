#pragma once

#include "platform/foundation/Json.h"

#include <string>

namespace Svc {

// One call that the client made of an outside client: the service, the operation and its
// arguments (an object keyed by argument name).
struct CallRecord {
    std::string service;
    std::string name;
    Fnd::Json arguments;
};

}
