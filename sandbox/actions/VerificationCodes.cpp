/*
 * Issues codes by printing them to the console, and compares a given code with the stored one,
 * counting failures in the caller's table.
 */
#include "sandbox/actions/VerificationCodes.h"

#include "sandbox/AccountSecrets.h"

#include <cstdio>

namespace Sandbox {

std::string VerificationCodes::send(const std::string& mobile)
{
    auto code = AccountSecrets::randomDigits(6);
    // "13812345678" prints as "138****5678".
    std::string masked = mobile.size() < 7 ? "****" : mobile.substr(0, 3) + "****" + mobile.substr(mobile.size() - 4);
    std::printf("zentho-sandbox: code %s for %s\n", code.c_str(), masked.c_str());
    std::fflush(stdout);
    return code;
}

bool VerificationCodes::check(Database& database, std::string_view table, std::string_view keyColumn,
    const Database::Value& key, const std::string& stored, const std::string& given)
{
    if (!given.empty() && !stored.empty() && given == stored)
        return true;
    // Both right-hand sides see the old row: tries 4 becomes 5 and sets used in the same update.
    database.run("UPDATE " + std::string(table) + " SET tries = tries + 1, used = (tries + 1 >= ?) WHERE "
            + std::string(keyColumn) + " = ?",
        { tries, key });
    return false;
}

}
