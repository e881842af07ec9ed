#pragma once

#include "sandbox/Forward.h"

#include <cstdint>

namespace Sandbox {

// The membership state of a user (table vip_members of data/56-vip.sql).
class VipMembers {
public:
    VipMembers() = delete;

    enum Kind { None = 0, Ordinary = 1, Plus = 2 };

    // What the user's dates make them at `now`.
    static Kind kindOf(Database&, std::int64_t uid, std::int64_t now);
};

}
