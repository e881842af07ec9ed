#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// What the sign-in and task-centre replies share (data/67-sign-in.sql).
class TaskPages {
public:
    TaskPages() = delete;

    static constexpr std::int64_t reserveTaskId = 204;

    // Whether the user signed in on the platform day starting at `day`.
    static bool signedOn(Database&, std::int64_t uid, std::int64_t day);
    // The illustration of an action's page as a JSON object text ("illustration_pic", "title",
    // "title2", "page_type", "param"), its addresses expanded; "\"\"" when it has none.
    static std::string illustration(Database&, const std::string& action);
    // The first reservation of a game on a platform day finishes that day's reservation task.
    static void recordReservation(Database&, std::int64_t uid, std::int64_t now);
    // The reservation task of the day of `now`: "10" claimed, "1" finished, "0" not yet.
    static std::string reserveTaskStatus(Database&, std::int64_t uid, std::int64_t now);
};

}
