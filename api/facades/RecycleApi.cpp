/*
 * Sends the requests for recycling sub-accounts: listing them, getting a code, submitting, and
 * paging, reclaiming or deleting records. One private builder sets the user fields, the busy
 * indicator and the forwarded reply; the methods add keys and post on the login transport.
 */
#include "api/facades/RecycleApi.h"

#include <utility>

// Returned by value, ready for more keys. Replacing Forward here would change the reply form for
// all callers of this class at once.
FacadeCall RecycleApi::call(const char* action)
{
    FacadeCall call(action);
    call.withUser().shown().wrap(FacadeCall::Wrapper::Forward);
    return call;
}

void RecycleApi::getUserCanRecycleSubAccountList(const Str& gameid, Success success, Login login, Failure failure)
{
    call("recycle_xh_list").key("gameid", gameid).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RecycleApi::getRecycleCode(const Str&, Success success, Login login, Failure failure)
{
    call("recycle_get_code").postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Needs the code as well as the account; getRecycleCode is the request to make beforehand.
void RecycleApi::submitRecycleSubAccount(const Str& xhUsername, const Str& code, Success success, Login login, Failure failure)
{
    call("recycle_record_add")
        .key("xh_username", xhUsername)
        .key("code", code)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RecycleApi::getRecycledRecord(std::int32_t page, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    call("recycle_record_list")
        .key("page", page)
        .key("pagecount", pagecount)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RecycleApi::getBackRecycledSubAccount(const Str& xhUsername, Success success, Login login, Failure failure)
{
    call("recycle_record_ransom").key("xh_username", xhUsername).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Addresses a record by its number, while getBackRecycledSubAccount goes by the sub-account's user
// name.
void RecycleApi::deleteRecycledRecord(std::int32_t rid, Success success, Login login, Failure failure)
{
    call("recycle_record_del").key("rid", rid).postWithLogin(std::move(success), std::move(login), std::move(failure));
}
