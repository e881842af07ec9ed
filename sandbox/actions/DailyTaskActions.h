#pragma once

#include <cstdint>

namespace Sandbox {

class Server;

// The daily tasks: their list with the session user's state of the sandbox day; the claims of
// daily and rookie tasks.
class DailyTaskActions {
public:
    DailyTaskActions() = delete;

    // Counts one doing of task `tid` by `uid` on the sandbox's current day (what the platform
    // learns from the recharge, purchase or share); false for an unknown task.
    static bool recordDone(Server&, std::int64_t uid, std::int64_t tid);
};

}
