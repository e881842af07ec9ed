#pragma once

#include "sandbox/Database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Sandbox {

// The six-digit codes the sandbox "sends by SMS": random, and used up by the fifth wrong try so
// that none can be guessed. A table of codes has the columns "code", "tries" and "used".
class VerificationCodes {
public:
    VerificationCodes() = delete;

    static constexpr std::int64_t tries = 5;

    // A new code for `mobile`, printed with the number masked in place of the SMS the user
    // would read.
    static std::string send(const std::string& mobile);
    // Whether `given` is the code `stored` of the row `key` of `table`; a wrong one (an empty
    // one too) counts a try against the row, which the fifth uses up. `table` and `keyColumn`
    // are names from the code, never from a request.
    static bool check(Database&, std::string_view table, std::string_view keyColumn, const Database::Value& key,
        const std::string& stored, const std::string& given);
};

}
