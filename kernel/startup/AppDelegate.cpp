/*
 * Holds the app-wide state that screens share and passes application, tab bar, WeChat and push
 * events on to a shell object. The constructor sets the defaults, derives the tab positions from
 * the channel list and reloads the saved download queue. Later calls change that state: replies
 * overwrite the exchange rates, pop-ups move a counter that posts a notification on returning to
 * zero, and queue changes are written back to user defaults. Without a shell, events are dropped
 * and yes-or-no questions are answered with true.
 */
#include "kernel/startup/AppDelegate.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

AppDelegate::AppDelegate(Fnd::Environment& environment)
    : m_environment(environment)
{
    // The defaults need the environment, since they fetch LanguageManage from it and read
    // UserDefaults, so m_environment must be set before this call.
    setDefaultSettings();
}

AppDelegate& AppDelegate::shared()
{
    return Fnd::Environment::current().get<AppDelegate>();
}

void AppDelegate::setDefaultSettings()
{
    // updateTypeIndex reads frameAry, so the list has to be set first. These codes give
    // typeIndexTJ 0, typeIndexBT 1, typeIndexZK 2, typeIndexH5 3 and typeIndexZKAsLow4 4.
    frameAry = Fnd::Json::array({ "1234", "1", "2", "3", "5" });
    updateTypeIndex();
    isNetwork = false;
    popWindowCount = 0;

    unlogin_download_open = "0";
    languageManage = &m_environment.get<LanguageManage>();
    tradePaySort = Fnd::Json::array({ "2" });
    video_open = "0";
    personalShow = "0";
    personalHaveState = "0";
    game_sign_type = "";
    installUrlTestFightApp = "";
    installUrlPersonSignApp = "";
    installUrlVipPopCancel = "1";
    isHaveCouponTestFightApp = "0";
    isHaveCouponPersonSignApp = "0";
    vipPopCouponArr = Fnd::Json::array();

    // Rates are kept as text and serve until takeRates replaces them. The two directions of a pair
    // are independent: 1 / 6.53068 is about 0.1531, while rate_CNY_USD starts at 0.15274, so
    // changing one does not move the other.
    rate_BRL_CNY = "1.255558";
    rate_BUK_CNY = "0.004794";
    rate_LAK_CNY = "0.000752";
    rate_PHP_CNY = "0.133386";
    rate_TWD_CNY = "0.21111";
    rate_USD_CNY = "6.53068";
    rate_MYR_CNY = "1.56780";
    rate_SGD_CNY = "4.76563";
    rate_THB_CNY = "0.19884";
    rate_VND_CNY = "0.00028";
    rate_IDR_CNY = "0.00045";
    rate_HKD_CNY = "0.83554";
    rate_CNY_HKD = "1.19384";
    rate_CNY_IDR = "2220.96158";
    rate_CNY_MYR = "0.63624";
    rate_CNY_SGD = "0.20931";
    rate_CNY_THB = "5.01662";
    rate_CNY_TWD = "4.72503";
    rate_CNY_USD = "0.15274";
    rate_CNY_VND = "3560.76316";

    menu_extendArray = Fnd::Json::array();
    min_amount = "0";
    min_reg_time = "86400";
    bankCardList = Fnd::Json::array();
    rechargeAdList = Fnd::Json::array();
    userRecallUrl = "";
    wx_pay_type = "app";
    ali_pay_type = "app";
    is_cn_ip = "1";
    user_today_signed = "0";
    couponMallData = Fnd::Json::array();
    module_line_num = "";
    versionInfoArray = Fnd::Json::array();
    versionNewUrl1 = "";
    versionNumberNew = 0;
    // The queue is reloaded from user defaults instead of being emptied, so ids saved in an
    // earlier run survive the reset.
    restoreVipDownQueue();
}

void AppDelegate::updateTypeIndex()
{
    // Positions are cleared first so that a code dropped from the list does not keep its old
    // place. For the four channel codes 0 means absent, because their ranks start at 1.
    typeIndexTJ = 0;
    typeIndexBT = 0;
    typeIndexZK = 0;
    typeIndexH5 = 0;
    typeIndexZKAsLow4 = 0;
    if (!frameAry.isArray() || frameAry.empty())
        return;
    int channelRank = 0;
    const auto& codes = frameAry.items();
    // "1234" takes its raw list index, while channels are numbered among themselves and unknown
    // codes use up no rank. For ["1", "1234", "3"] this gives typeIndexBT 1, typeIndexTJ 1 and
    // typeIndexH5 2. A repeated channel code takes a new rank and the last one stands.
    for (std::size_t index = 0; index < codes.size(); ++index) {
        if (codes[index].isNull())
            continue;
        std::string code = ToolClass::dataChangeString(codes[index]);
        if (code == "1234")
            typeIndexTJ = static_cast<int>(index);
        else if (code == "1")
            typeIndexBT = ++channelRank;
        else if (code == "2")
            typeIndexZK = ++channelRank;
        else if (code == "3")
            typeIndexH5 = ++channelRank;
        else if (code == "5")
            typeIndexZKAsLow4 = ++channelRank;
    }
}

void AppDelegate::popWindowCountManage(int delta)
{
    int previous = popWindowCount;
    // The count can't go below zero, so a surplus close does not cancel out a later open. The
    // notification goes out just on the step from positive to zero: 1 with -1 posts, 0 with -1
    // does not.
    popWindowCount = std::max(0, popWindowCount + delta);
    Fnd::log(Fnd::format("popWindowCountManage: %d, count %d", delta, popWindowCount));
    if (previous > 0 && popWindowCount == 0)
        m_environment.get<Fnd::NotificationCenter>().post(commendGameAnimateNotification);
}

void AppDelegate::countPopWindow(bool shown, bool& counted)
{
    // The caller keeps one counted flag per window, which makes repeated calls harmless: two shows
    // in a row add 1, and a hide without a counted show subtracts nothing.
    if (shown == counted)
        return;
    // The flag is updated before the count, so if an observer of the notification calls back for
    // this window, it already sees the new state.
    counted = shown;
    popWindowCountManage(shown ? 1 : -1);
}

unsigned AppDelegate::supportedInterfaceOrientationsForWindow() const
{
    // The result is a bit mask; until allowOrentitaionRotation is set, portrait is the sole
    // orientation in it.
    if (!allowOrentitaionRotation)
        return OrientationPortrait;
    return OrientationPortrait | OrientationLandscapeLeft | OrientationLandscapeRight;
}

void AppDelegate::isNetworking()
{
    if (m_shell)
        m_shell->isNetworking();
}

void AppDelegate::sendAttributionEventWithString(const std::string& text)
{
    if (m_shell)
        m_shell->sendAttributionEventWithString(text);
}

bool AppDelegate::didFinishLaunching(Fnd::Application& application, const Fnd::Json& launchOptions)
{
    // With no shell the launch still reports success.
    return m_shell ? m_shell->didFinishLaunching(application, launchOptions) : true;
}

void AppDelegate::willResignActive(Fnd::Application& application)
{
    if (m_shell)
        m_shell->willResignActive(application);
}

void AppDelegate::didEnterBackground(Fnd::Application& application)
{
    if (m_shell)
        m_shell->didEnterBackground(application);
}

void AppDelegate::willEnterForeground(Fnd::Application& application)
{
    if (m_shell)
        m_shell->willEnterForeground(application);
}

void AppDelegate::didBecomeActive(Fnd::Application& application)
{
    if (m_shell)
        m_shell->didBecomeActive(application);
}

void AppDelegate::willTerminate(Fnd::Application& application)
{
    if (m_shell)
        m_shell->willTerminate(application);
}

bool AppDelegate::openURL(Fnd::Application& application, const std::string& url, const Fnd::Str& sourceApplication, const Fnd::Json& annotation)
{
    return m_shell ? m_shell->openURL(application, url, sourceApplication, annotation) : true;
}

void AppDelegate::didRegisterForRemoteNotifications(Fnd::Application& application, const std::string& deviceToken)
{
    if (m_shell)
        m_shell->didRegisterForRemoteNotifications(application, deviceToken);
}

void AppDelegate::didFailToRegisterForRemoteNotifications(Fnd::Application& application, const std::string& error)
{
    if (m_shell)
        m_shell->didFailToRegisterForRemoteNotifications(application, error);
}

void AppDelegate::didReceiveRemoteNotification(Fnd::Application& application, const Fnd::Json& payload)
{
    if (m_shell)
        m_shell->didReceiveRemoteNotification(application, payload);
}

bool AppDelegate::tabBarControllerShouldSelect(UI::TabBarController& tabs, UI::ViewController& controller)
{
    // With no shell the tab change is allowed, so the tab bar keeps working.
    return m_shell ? m_shell->tabBarControllerShouldSelect(tabs, controller) : true;
}

void AppDelegate::tabBarControllerDidSelect(UI::TabBarController& tabs, UI::ViewController& controller)
{
    if (m_shell)
        m_shell->tabBarControllerDidSelect(tabs, controller);
}

void AppDelegate::onResp(const Svc::WeChatResponse& response)
{
    if (m_shell)
        m_shell->onResp(response);
}

void AppDelegate::pushClientDidRegisterClient(const std::string& clientId)
{
    if (m_shell)
        m_shell->pushClientDidRegisterClient(clientId);
}

void AppDelegate::pushClientDidReceivePayloadData(const std::string& payload, const std::string& taskId,
    const std::string& msgId, bool offLine, const std::string& appId)
{
    if (m_shell)
        m_shell->pushClientDidReceivePayloadData(payload, taskId, msgId, offLine, appId);
}

void AppDelegate::pushClientDidSendMessage(const std::string& messageId, int result)
{
    if (m_shell)
        m_shell->pushClientDidSendMessage(messageId, result);
}

void AppDelegate::pushClientDidOccurError(int code, const std::string& message)
{
    if (m_shell)
        m_shell->pushClientDidOccurError(code, message);
}

void AppDelegate::restoreVipDownQueue()
{
    // Clearing first means a missing or malformed stored value leaves an empty queue, not a stale
    // one.
    m_vipDownQueue.clear();
    Fnd::Json stored = m_environment.get<Fnd::UserDefaults>().arrayForKey(vipDownRequestGameIdKey);
    if (!stored.isArray())
        return;
    for (const auto& item : stored.items()) {
        // Items that are not text are skipped, not converted, and the next save writes the list
        // without them.
        if (item.isText())
            m_vipDownQueue.push_back(item.text());
    }
}

void AppDelegate::saveVipDownQueue()
{
    Fnd::Json list = Fnd::Json::array();
    // The whole list is rewritten on each save, in queue order, so the stored copy matches memory.
    for (const auto& gameId : m_vipDownQueue)
        list.push_back(gameId);
    m_environment.get<Fnd::UserDefaults>().setObject(vipDownRequestGameIdKey, std::move(list));
}

bool AppDelegate::personalGameAdd(const std::string& gameId)
{
    // True tells the caller that the id was already waiting; the user sees a message and no second
    // request starts. False means it was newly queued.
    if (std::find(m_vipDownQueue.begin(), m_vipDownQueue.end(), gameId) != m_vipDownQueue.end()) {
        ToolClass::showMessage(ZMChineseConvert::languageAutoConvert("该游戏包正在准备中，请等待！"));
        return true;
    }
    m_vipDownQueue.push_back(gameId);
    // The id is stored before the request starts, so it is still on the saved list if the app ends
    // while the request is running.
    saveVipDownQueue();
    if (m_shell)
        m_shell->getPersonalUrl(gameId);
    return false;
}

void AppDelegate::vipDownQueueRemove(const std::string& gameId)
{
    auto found = std::find(m_vipDownQueue.begin(), m_vipDownQueue.end(), gameId);
    // An id that is not queued removes nothing. Erasing one entry is enough, because
    // personalGameAdd does not queue an id twice.
    if (found != m_vipDownQueue.end())
        m_vipDownQueue.erase(found);
    saveVipDownQueue();
}

void AppDelegate::takeRates(const Fnd::Json& rates)
{
    if (!rates.isObject())
        return;
    for (const auto& [key, value] : rates.entries()) {
        // Null, empty and "(null)" values are passed over, so a partial reply keeps the rates
        // already held. With {"USD_CNY": "7.1", "THB_CNY": null}, rate_USD_CNY changes and
        // rate_THB_CNY stays.
        if (value.isNullOrMissing())
            continue;
        std::string text = ToolClass::dataChangeString(value);
        if (text.empty() || text == "(null)")
            continue;
        // Keys without a matching member are ignored, so extra currencies in the reply do no harm.
        if (std::string* rate = rateNamed(key))
            *rate = std::move(text);
    }
}

std::string* AppDelegate::rateNamed(std::string_view name)
{
    // The table holds addresses of this object's members, so it is built on each call and the
    // returned pointer must not outlive the object. Names come without the "rate_" prefix. A new
    // currency pair needs a row here, or replies can't update it.
    std::pair<std::string_view, std::string*> rates[] = { { "BRL_CNY", &rate_BRL_CNY }, { "BUK_CNY", &rate_BUK_CNY },
        { "LAK_CNY", &rate_LAK_CNY }, { "PHP_CNY", &rate_PHP_CNY }, { "TWD_CNY", &rate_TWD_CNY }, { "USD_CNY", &rate_USD_CNY },
        { "MYR_CNY", &rate_MYR_CNY }, { "SGD_CNY", &rate_SGD_CNY }, { "THB_CNY", &rate_THB_CNY }, { "VND_CNY", &rate_VND_CNY },
        { "IDR_CNY", &rate_IDR_CNY }, { "HKD_CNY", &rate_HKD_CNY }, { "CNY_HKD", &rate_CNY_HKD }, { "CNY_IDR", &rate_CNY_IDR },
        { "CNY_MYR", &rate_CNY_MYR }, { "CNY_SGD", &rate_CNY_SGD }, { "CNY_THB", &rate_CNY_THB }, { "CNY_TWD", &rate_CNY_TWD },
        { "CNY_USD", &rate_CNY_USD }, { "CNY_VND", &rate_CNY_VND } };
    for (auto& [key, rate] : rates) {
        if (key == name)
            return rate;
    }
    return nullptr;
}
