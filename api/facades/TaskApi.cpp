/*
 * Sends the requests for tasks, points, the lottery, trial play, coupons, gift codes and articles.
 * Two local helpers carry the common part: one starts a builder with the user fields, the other
 * also shows the busy indicator and posts an action that needs no keys. Methods with keys, or ones
 * that run silently, use the first helper and finish the chain themselves. No wrapper is chosen
 * anywhere here, so replies follow the builder's default. The builder stays out of the header,
 * which names just the HTTP callback types.
 */
#include "api/facades/TaskApi.h"

#include "api/facades/FacadeCall.h"

#include <utility>

namespace {

// Every task action but the trial list is built with the user fields.
FacadeCall taskApiCall(const char* action)
{
    // A fresh builder per call, so keys from one request can't leak into the next. Returned by
    // value for further chaining.
    FacadeCall call(action);
    call.withUser();
    return call;
}

// An action without keys of its own, shown, on the login transport.
void taskApiSimple(const char* action, TaskApi::Success success, TaskApi::Login login, TaskApi::Failure failure)
{
    // Fits an action only if it has no keys, wants the indicator and has a login callback;
    // otherwise start from taskApiCall. The callbacks are moved on, so they can't be used after
    // this line.
    taskApiCall(action).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

}

void TaskApi::getTaskCenterData(Success success, Login login, Failure failure)
{
    // Silent, so it can't go through taskApiSimple, which always shows the indicator.
    taskApiCall("community_task_center").silent().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getSignTaskData(Success success, Login login, Failure failure)
{
    taskApiSimple("community_sign_page", std::move(success), std::move(login), std::move(failure));
}

// Posts "community_sign", while getSignTaskData posts "community_sign_page"; the names differ by a
// suffix, so take care not to mix them up.
void TaskApi::userSignToday(Success success, Login login, Failure failure)
{
    taskApiSimple("community_sign", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getNewUserTaskData(Success success, Login login, Failure failure)
{
    taskApiSimple("community_newbie_tasklist", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getDailyTaskData(Success success, Login login, Failure failure)
{
    taskApiSimple("community_daily_tasklist", std::move(success), std::move(login), std::move(failure));
}

// The task id is sent as given. Finishing a task and asking for its reward through getTaskPrize
// are separate requests with the same key, and neither method triggers the other.
void TaskApi::finishKnowAppTask(std::int32_t tid, Success success, Login login, Failure failure)
{
    taskApiCall("community_finished_task").key("tid", tid).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getTaskPrize(std::int32_t tid, Success success, Login login, Failure failure)
{
    taskApiCall("community_task_reward").key("tid", tid).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The new balance reaches the caller through the success callback; nothing is stored here.
void TaskApi::refreshRestOfPoint(Success success, Login login, Failure failure)
{
    taskApiSimple("get_user_integral", std::move(success), std::move(login), std::move(failure));
}

// The user id is a key of its own beside the user fields, so the homepage asked for can belong to
// someone other than the logged-in user.
void TaskApi::getUserHomepageData(std::int32_t userId, Success success, Login login, Failure failure)
{
    taskApiCall("community_user_center").key("user_id", userId).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getPointShopData(Success success, Login login, Failure failure)
{
    taskApiSimple("community_integral_mall", std::move(success), std::move(login), std::move(failure));
}

// The type sits between page and page size, unlike in the other paged methods. All three are
// integers, so a call copied from getVitalityValueRecord with an extra argument at the end
// compiles and mixes up type and page size.
void TaskApi::getPointRecord(std::int32_t page, std::int32_t type, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    taskApiCall("community_integral_balance")
        .key("page", page)
        .key("type", type)
        .key("pagecount", pagecount)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getVitalityValueRecord(std::int32_t page, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    taskApiCall("community_actnum_balance")
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getCommunityLotteryPage(Success success, Login login, Failure failure)
{
    taskApiSimple("community_lottery_page", std::move(success), std::move(login), std::move(failure));
}

// Takes no arguments; the draw page and the draw itself are separate actions, and this call
// doesn't refresh the page data.
void TaskApi::communityLotteryDo(Success success, Login login, Failure failure)
{
    taskApiSimple("community_lottery_do", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getUserLotteryRecord(Success success, Login login, Failure failure)
{
    taskApiSimple("user_lottery_record", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getTrialPlayList(std::int32_t page, std::int32_t pagecount, Success success, Failure failure)
{
    // Built directly, without taskApiCall, so the user fields aren't forced on. It also uses post,
    // so there is no login callback to run.
    FacadeCall("trial_list").key("page", page).key("pagecount", pagecount).shown().post(std::move(success), std::move(failure));
}

void TaskApi::getPrizeNoticeList(Success success, Login login, Failure failure)
{
    taskApiSimple("trial_reward_notice", std::move(success), std::move(login), std::move(failure));
}

// The counterpart of getTrialPlayList for the user's own trials: same paging keys, but with the
// user fields and the login transport.
void TaskApi::getMyTrialPlayList(std::int32_t page, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    taskApiCall("user_trial_list")
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getTrialPlayInfo(std::int32_t tid, Success success, Login login, Failure failure)
{
    taskApiCall("trial_info").key("tid", tid).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The trial id is a number and goes out as decimal text; ttids is already text and passes through
// unsplit, so its format is up to the caller. If it is nil, that key is left out and the request
// still goes.
void TaskApi::getTrialPlayPrize(std::int32_t tid, const Fnd::Str& ttids, Success success, Login login, Failure failure)
{
    taskApiCall("trial_receive_reward")
        .key("tid", tid)
        .key("ttids", ttids)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Page and page size are sent as given, so page 2 with 20 rows becomes "2" and "20"; there is no
// default or upper limit here.
void TaskApi::getCouponList(std::int32_t page, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    taskApiCall("couponlist_v2")
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getNewRegPop(Success success, Login login, Failure failure)
{
    taskApiSimple("new_reg_pop", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getIosVipCouponPop(Success success, Login login, Failure failure)
{
    taskApiSimple("ios_vip_coupon_pop", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getUserRecall(Success success, Failure failure)
{
    // The "mt_v2" value is a fixed text, not a caller's choice. The request is silent and on the
    // plain transport, so it shows no busy indicator and offers no login callback.
    taskApiCall("userrecall_vip_mt").key("mt_v2", "1").silent().post(std::move(success), std::move(failure));
}

// Follows the same silent, plain route as getUserRecall; the record id is what selects the record.
void TaskApi::getUserRecallResource(const Fnd::Str& recordId, Success success, Failure failure)
{
    taskApiCall("userrecall_receive").key("mt_record_id", recordId).silent().post(std::move(success), std::move(failure));
}

// The key is "code_v", not the "code" used for voucher codes in GameApi, so the two requests
// aren't interchangeable. The text isn't trimmed here.
void TaskApi::userExchangeGiftCode(const Fnd::Str& code, Success success, Login login, Failure failure)
{
    taskApiCall("user_exchange_gift_code").key("code_v", code).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getUserGiftCodeRecord(Success success, Login login, Failure failure)
{
    taskApiSimple("user_gift_code_record", std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getStrategyNewsList(std::int32_t page, std::int32_t pagecount, Success success, Login login, Failure failure)
{
    taskApiCall("strategy_newslist")
        .key("page", page)
        .key("pagecount", pagecount)
        .shown()
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The news id is text here, unlike the numeric trial and task ids, so it needs no conversion; nil
// would leave the key out.
void TaskApi::getStrategyInfo(const Fnd::Str& newsId, Success success, Login login, Failure failure)
{
    taskApiCall("strategy_info").key("news_id", newsId).shown().postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void TaskApi::getUserInvitePage(Success success, Login login, Failure failure)
{
    taskApiSimple("user_invite_page", std::move(success), std::move(login), std::move(failure));
}
