#pragma once

#include "api/transport/HTTP.h"
#include "platform/foundation/Str.h"

#include <cstdint>

// The task and welfare actions: task centre, sign-in, newbie and daily tasks, points and
// their ledgers, the points shop and lucky wheel, a user's community homepage, trial play,
// coupon pop-ups, returning-user gifts, gift codes, strategy articles and the invitation
// page. Every method sends one request and returns; the outcome arrives through the blocks,
// any of which may be empty. Never instantiated; main thread.
class TaskApi {
public:
    using Success = HTTP::Success;
    using Login = HTTP::Login;
    using Failure = HTTP::Failure;

    TaskApi() = delete;

    // --- Task centre, sign-in and tasks.
    static void getTaskCenterData(Success, Login, Failure);
    static void getSignTaskData(Success, Login, Failure);
    static void userSignToday(Success, Login, Failure);
    static void getNewUserTaskData(Success, Login, Failure);
    static void getDailyTaskData(Success, Login, Failure);
    static void finishKnowAppTask(std::int32_t tid, Success, Login, Failure);
    static void getTaskPrize(std::int32_t tid, Success, Login, Failure);

    // --- Points, homepage, shop and lucky wheel.
    static void refreshRestOfPoint(Success, Login, Failure);
    static void getUserHomepageData(std::int32_t userId, Success, Login, Failure);
    static void getPointShopData(Success, Login, Failure);
    static void getPointRecord(std::int32_t page, std::int32_t type, std::int32_t pagecount, Success, Login, Failure);
    static void getVitalityValueRecord(std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getCommunityLotteryPage(Success, Login, Failure);
    static void communityLotteryDo(Success, Login, Failure);
    static void getUserLotteryRecord(Success, Login, Failure);

    // --- Trial play.
    // Built without the user fields: "uid", "token" and "is_special" only while logged in.
    static void getTrialPlayList(std::int32_t page, std::int32_t pagecount, Success, Failure);
    static void getPrizeNoticeList(Success, Login, Failure);
    static void getMyTrialPlayList(std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getTrialPlayInfo(std::int32_t tid, Success, Login, Failure);
    static void getTrialPlayPrize(std::int32_t tid, const Fnd::Str& ttids, Success, Login, Failure);

    // --- Coupons and returning-user gifts.
    static void getCouponList(std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getNewRegPop(Success, Login, Failure);
    static void getIosVipCouponPop(Success, Login, Failure);
    static void getUserRecall(Success, Failure);
    static void getUserRecallResource(const Fnd::Str& recordId, Success, Failure);

    // --- Gift codes, strategy articles, invitation.
    static void userExchangeGiftCode(const Fnd::Str& code, Success, Login, Failure);
    static void getUserGiftCodeRecord(Success, Login, Failure);
    static void getStrategyNewsList(std::int32_t page, std::int32_t pagecount, Success, Login, Failure);
    static void getStrategyInfo(const Fnd::Str& newsId, Success, Login, Failure);
    static void getUserInvitePage(Success, Login, Failure);
};
