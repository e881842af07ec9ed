/*
 * Fetches app-wide data, such as version, start settings, pop-ups and the signed-edition pages,
 * through one FacadeCall chain per method. The chains differ in three choices: whether user fields
 * are added, whether the indicator shows, and whether replies pass the Cleaned wrapper. The click
 * report alone goes directly to HTTP.
 */
#include "api/facades/UserApi.h"

#include <utility>

void UserApi::getVersion(Success success, Failure failure)
{
    FacadeCall("get_version").silent().post(std::move(success), std::move(failure));
}

void UserApi::changeNetLine(Success success, Failure failure)
{
    // Sends "app_init", so a search for the server action will not lead to this method by name.
    // Like getVersion, it adds no user fields and sets no wrapper.
    FacadeCall("app_init").silent().post(std::move(success), std::move(failure));
}

void UserApi::getAppPopWindow(Success success, Failure failure)
{
    FacadeCall("app_pop_v2").withUser().silent().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::getImageTip(Success success, Failure failure)
{
    // Differs from getAppPopWindow in the action alone, "app_pop" against "app_pop_v2"; the blocks
    // must be written for the matching reply.
    FacadeCall("app_pop").withUser().silent().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::getSuspendData(Success success, Failure failure)
{
    FacadeCall("game_icon_best").silent().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::submitVIPAmount(Success success, Failure failure)
{
    // Carries no amount or other key of its own: the caller supplies only the blocks.
    FacadeCall("ios_vip_activate").silent().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::getVIPShow(Success success, Login login, Failure failure)
{
    FacadeCall("ios_vip_pop")
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getIosPersonalPopInfo(Success success, Failure failure)
{
    FacadeCall("ios_personal_pop").withUser().shown().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void UserApi::getGameDownloadInfo(const Str& gameid, const Str& udid, Success success, Login login, Failure failure)
{
    // A nil udid leaves out that key alone; the request is still sent with the gameid and user
    // fields.
    FacadeCall("ios_vip_download")
        .key("gameid", gameid)
        .key("udid", udid)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::getIosPurchasePage(Success success, Login login, Failure failure)
{
    // Neither this call nor the purchase below sets the Cleaned wrapper, unlike the other
    // login-block calls here.
    FacadeCall("ios_purchase_page").withUser().shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::userPayIosPurchase(const Str& paytype, const Str& currencyCode, Success success, Login login, Failure failure)
{
    FacadeCall("ios_purchase")
        .key("paytype", paytype)
        .key("currency_code", currencyCode)
        .withUser()
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void UserApi::funcClickStatics(long num1, long num2, long num3)
{
    // Numbers 1, 2 and 3 become "1_2_3", so their order carries the meaning. With no blocks, a
    // caller cannot learn whether the report arrived.
    HTTP::staticsPost(num1, num2, num3);
}
