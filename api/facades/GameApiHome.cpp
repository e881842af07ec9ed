/*
 * Sends the start-up and home feed requests, along with hot searches, videos and a personal link.
 * The start-up call and the home feeds use a network-state wrapper, so their outcome is also
 * broadcast as a notification after the caller's block has run. No method here takes a login
 * block, even where the user fields are added. Every method posts as soon as it is called except
 * getPersonalUrl, which first checks the device UDID.
 */
#include "api/facades/GameApi.h"

#include "api/request/ApiFunc.h"
#include "platform/foundation/Text16.h"

#include <utility>

void GameApi::getNavAndInvitationShowStatus(Success success, Failure failure)
{
    // No keys are set, so the dictionary holds only "api" = "init" before the user fields are
    // added. The notification depends on the blocks: an empty failure block means no "0" is posted
    // when the request fails.
    FacadeCall("init").withUser().silent().wrap(FacadeCall::Wrapper::NetworkState).post(std::move(success), std::move(failure));
}

void GameApi::getAdvertisment(Success success, Failure failure)
{
    FacadeCall("splash_screen").silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::getHomeCommendAllData(std::int32_t page, Success success, Failure failure)
{
    FacadeCall("index_page_recommend_v3")
        .key("page", page)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getHomeLimitTimeZKAllData(std::int32_t page, Success success, Failure failure)
{
    // Differs from getHomeCommendAllData only in the action name, so a change to the paging or
    // wrapper of one probably belongs in the other.
    FacadeCall("index_page_recommend_zk")
        .key("page", page)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getHomeAllData(std::int32_t gameType, std::int32_t page, const Str& order, Success success, Failure failure)
{
    // A nil order is left out, while gameType and page are always sent: gameType 0 and page 1 go
    // out as "0" and "1".
    FacadeCall("game_index_page")
        .key("game_type", gameType)
        .key("page", page)
        .key("order", order)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getHomeCommonData(std::int32_t eid, std::int32_t sliderId, std::int32_t page, std::int32_t pagecount, Success success, Failure failure)
{
    // All four arguments are integers, so none can be omitted; a caller with no slider still sends
    // some number for "slider_id".
    FacadeCall("top_menu_content")
        .key("eid", eid)
        .key("slider_id", sliderId)
        .key("page", page)
        .key("pagecount", pagecount)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getHomeBTAllData(std::int32_t page, const Str& order, Success success, Failure failure)
{
    FacadeCall("bt_game_index")
        .key("page", page)
        .key("order", order)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getHomeDiscountAllData(std::int32_t page, const Str& order, Success success, Failure failure)
{
    FacadeCall("cg_game_index")
        .key("page", page)
        .key("order", order)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getHomeH5AllData(std::int32_t page, const Str& order, Success success, Failure failure)
{
    // CleanedNetworkState is reduced to NetworkState by post, so the blocks and notifications
    // behave as in the other home feeds. The visible difference is the busy indicator, which this
    // feed shows.
    FacadeCall("h5_game_index")
        .key("page", page)
        .key("order", order)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::CleanedNetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getSearchHotRecommand(const Str& bestTitle, Success success, Failure failure)
{
    // With a nil bestTitle only the action is sent, as this call adds no user fields either.
    FacadeCall("game_s_best").key("best_title", bestTitle).shown().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void GameApi::getPersonalUrl(const Str& gameid, Success success, Failure failure)
{
    std::string udid = ApiFunc::getDeviceUdid();
    // A UDID of length 4 stops here and one of length 5 goes on. Since neither block runs after
    // this return, a caller must not wait for one of them to end a loading state.
    if (!Fnd::isValidText(Str(udid)) || Fnd::Text16::length(udid) < 5)
        return;
    // The UDID is sent as a key of its own beside the user fields. A nil gameid is left out and
    // does not stop the request.
    FacadeCall("get_personal_url")
        .key("gameid", gameid)
        .key("udid", Str(udid))
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .post(std::move(success), std::move(failure));
}

void GameApi::getVideoList(std::int32_t page, Success success, Failure failure)
{
    // Like getHd648 below, this takes only a page and forwards the reply without posting a network
    // state, unlike the home feeds above.
    FacadeCall("video_list").key("page", page).withUser().silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::getHd648(std::int32_t page, Success success, Failure failure)
{
    FacadeCall("hd_648").key("page", page).withUser().silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}
