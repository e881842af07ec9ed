#pragma once

#include "api/facades/FacadeCall.h"

#include <cstdint>

// The facade of account recycling. Every method sends the user fields, uses the login
// transport with the busy indicator shown and hands the caller the reply as it arrives.
class RecycleApi {
public:
    using Success = FacadeCall::Success;
    using Login = FacadeCall::Login;
    using Failure = FacadeCall::Failure;
    using Str = Fnd::Str;

    RecycleApi() = delete;

    static void getUserCanRecycleSubAccountList(const Str& gameid, Success, Login, Failure);
    // The argument is not sent.
    static void getRecycleCode(const Str& unused, Success, Login, Failure);
    static void submitRecycleSubAccount(const Str& xhUsername, const Str& code, Success, Login, Failure);
    static void getRecycledRecord(std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getBackRecycledSubAccount(const Str& xhUsername, Success, Login, Failure);
    static void deleteRecycledRecord(std::int32_t rid, Success, Login, Failure);

private:
    static FacadeCall call(const char* action);
};
