#pragma once

#include "api/facades/FacadeCall.h"

#include <cstdint>

// The facade of the game catalogue and everything around games: start-up and home feeds,
// game detail, gifts, favourites, sharing, activities, catalogue lists, search, servers,
// reservations, collections, vouchers, points exchange and game transfer. One static member
// per server action; texts are nil when absent, integers are sent as decimal text.
class GameApi {
public:
    using Success = FacadeCall::Success;
    using Login = FacadeCall::Login;
    using Failure = FacadeCall::Failure;
    using Str = Fnd::Str;

    GameApi() = delete;

    // --- Start-up and home feeds.
    static void getNavAndInvitationShowStatus(Success, Failure);
    static void getAdvertisment(Success, Failure);
    static void getHomeCommendAllData(std::int32_t page, Success, Failure);
    static void getHomeLimitTimeZKAllData(std::int32_t page, Success, Failure);
    static void getHomeAllData(std::int32_t gameType, std::int32_t page, const Str& order, Success, Failure);
    static void getHomeCommonData(std::int32_t eid, std::int32_t sliderId, std::int32_t page, std::int32_t pagecount, Success, Failure);
    static void getHomeBTAllData(std::int32_t page, const Str& order, Success, Failure);
    static void getHomeDiscountAllData(std::int32_t page, const Str& order, Success, Failure);
    static void getHomeH5AllData(std::int32_t page, const Str& order, Success, Failure);
    static void getSearchHotRecommand(const Str& bestTitle, Success, Failure);
    // Sends nothing and calls no block unless the device UDID is a valid text of 5 or more characters.
    static void getPersonalUrl(const Str& gameid, Success, Failure);
    static void getVideoList(std::int32_t page, Success, Failure);
    static void getHd648(std::int32_t page, Success, Failure);

    // --- Game detail, gifts, favourites, sharing and activities.
    static void getGameInfo(const Str& gameid, Success, Login, Failure);
    static void getGift(const Str& cardid, Success, Login, Failure);
    static void getGiftByTaohao(const Str& cardid, Success, Login, Failure);
    static void userCollectGame(const Str& gameid, std::int32_t type, Success, Login, Failure);
    static void userCancelCollectGame(const Str& gameid, Success, Login, Failure);
    static void getShareData(std::int32_t inviteType, Success, Login, Failure);
    static void shareGameSuccess(const Str& gameid, std::int32_t type, Success, Login, Failure);
    static void getMyGameList(std::int32_t page, Success, Login, Failure);
    static void getAllGift(std::int32_t page, Success, Login, Failure);
    static void getActList(std::int32_t page, Success, Failure);
    static void getActAnnouncement(std::int32_t page, Success, Failure);
    static void searchActAnnouncement(const Str& kw, std::int32_t page, Success, Failure);

    // --- Catalogue, search, servers, reservations and collections.
    static void getGameGenre(std::int32_t type, Success, Failure);
    static void getGameListForGameCenter(const Str& kw, const Str& order, const Str& genreId, std::int32_t gameType,
        std::int32_t page, const Str& hasHd, Success, Failure);
    static void gameSearch(const Str& kw, std::int32_t page, Success, Failure);
    static void getGameListUnableCoupon(Success, Failure);
    static void gameSearchAll(const Str& kw, const Str& searchType, std::int32_t page, Success, Failure);
    static void getRanking(Success, Failure);
    static void getServerList(const Str& dt, std::int32_t page, std::int32_t gameType, Success, Failure);
    // "user_reserve" is sent only when given.
    static void getNewGameList(const Str& userReserve, std::int32_t page, Success, Failure);
    static void getFirstGameList(std::int32_t page, Success, Failure);
    static void newGameReserve(const Str& gameid, Success, Login, Failure);
    static void getCollectGame(const Str& containerId, Success, Failure);
    static void getExtendGameList(const Str& eid, Success, Failure);

    // --- Vouchers, points exchange and game transfer.
    static void getMyVouchersList(const Str& listType, const Str& needCount, std::int32_t page, std::int32_t pagecount,
        Success, Login, Failure);
    static void codeExchangeVouchers(const Str& code, Success, Login, Failure);
    static void getGameVoucherList(const Str& gameid, Success, Login, Failure);
    static void getGameVoucher(std::int32_t couponId, Success, Login, Failure);
    // The voucher id as the caller holds it, written as text.
    static void getGameAllVoucher(const Fnd::Json& couponId, Success, Login, Failure);
    static void getCommunityIntegralExchange(const Str& goodType, std::int32_t goodId, Success, Login, Failure);
    static void getMoveGameList(Success, Login, Failure);
    static void moveGameSubmitInfo(const Str& indexId, Success, Login, Failure);
    static void submitMoveGameApply(const Str& indexId, const Str& servername, const Str& rolename, const Str& roleId,
        const Str& xhUsername, Success, Login, Failure);
    static void moveGamePointRecord(std::int32_t page, Success, Login, Failure);
    static void moveGameDetail(const Str& gameid, Success, Login, Failure);
    static void applyMoveGameRecordDetail(const Str& indexId, Success, Login, Failure);
};
