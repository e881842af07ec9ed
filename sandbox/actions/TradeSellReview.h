#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// The review of submitted listings, which the platform's staff do and tests play: approving
// puts a listing on sale (3) from `now`, refusing marks it failed (-1) with its reason. Both
// act only on a listing waiting for review (1 or 2) and say whether they did.
class TradeSellReview {
public:
    TradeSellReview() = delete;

    static bool approve(Database&, std::int64_t gid, std::int64_t now);
    static bool refuse(Database&, std::int64_t gid, const std::string& reason);
};

}
