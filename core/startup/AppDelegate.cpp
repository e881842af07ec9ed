/*
 * Holds the app-wide settings and starts them at built-in defaults when the environment first
 * creates the object. It also derives the position of each game type from frameAry and counts open
 * pop-up windows, posting a notification when the last one closes.
 */
#include "core/startup/AppDelegate.h"

#include "core/texts/LanguageManage.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

AppDelegate::AppDelegate(Fnd::Environment& environment)
    : m_environment(environment)
{
    setDefaultSettings();
}

AppDelegate& AppDelegate::shared()
{
    return Fnd::Environment::current().get<AppDelegate>();
}

// The order matters at the top: updateTypeIndex() reads frameAry, so the list is set first.
void AppDelegate::setDefaultSettings()
{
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
    // Rates are kept as text, and the HKD pair is stored as two figures: 0.83554 times 1.19384 is
    // about 0.9975, so one cannot be computed from the other.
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
    restoreVipDownQueue();
}

// Must be called again whenever frameAry changes. "1234" records its index in the list, while the
// other known codes get a rank from 1 that counts only themselves. The default list gives TJ 0, BT
// 1, ZK 2, H5 3 and ZKAsLow4 4; the list "2", "1234", "1" gives ZK 1, TJ 1 and BT 2.
void AppDelegate::updateTypeIndex()
{
    // Cleared first, so a code no longer in the list falls back to 0. For typeIndexTJ, 0 can also
    // mean first place.
    typeIndexTJ = 0;
    typeIndexBT = 0;
    typeIndexZK = 0;
    typeIndexH5 = 0;
    typeIndexZKAsLow4 = 0;
    if (!frameAry.isArray() || frameAry.empty())
        return;
    int channelRank = 0;
    const auto& codes = frameAry.items();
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

// Adds delta and never goes below 0, so a surplus close cannot make later openings count wrongly.
void AppDelegate::popWindowCountManage(int delta)
{
    int previous = popWindowCount;
    popWindowCount = std::max(0, popWindowCount + delta);
    Fnd::log(Fnd::format("popWindowCountManage: %d, count %d", delta, popWindowCount));
    // Posts only on the step down to 0: from 1 with -1 it does, from 0 with -1 it does not.
    if (previous > 0 && popWindowCount == 0)
        m_environment.get<Fnd::NotificationCenter>().post(commendGameAnimateNotification);
}
