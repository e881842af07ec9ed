#pragma once

#include "core/Forward.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <string>

// The application delegate: one per process (`env.get<AppDelegate>()`, `AppDelegate::shared()`).
// It carries the server-driven global settings for the life of the process. Screens read and
// change them in place through the delegate; nothing is persisted, each start begins from the
// defaults. Texts are mutable texts, lists are Json arrays (entries as the server sent them).
// Main thread only.
class AppDelegate : public Fnd::ApplicationDelegate {
public:
    explicit AppDelegate(Fnd::Environment&);
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    static AppDelegate& shared();

    static constexpr const char* commendGameAnimateNotification = "commendGameAnimateNotification";

    // Gives every setting its launch default, in the order of the settings table.
    void setDefaultSettings();

    // Recomputes the five type positions from frameAry.
    void updateTypeIndex();

    // Adds delta to popWindowCount (+1 when a pop-up shows, -1 when it closes). The count never
    // drops below 0; "commendGameAnimateNotification" is posted when it goes from above 0 to 0.
    void popWindowCountManage(int delta);

    // --- Global settings, in the order of their defaults.
    Fnd::Json frameAry { Fnd::Json::array() };
    int typeIndexTJ { 0 };
    int typeIndexBT { 0 };
    int typeIndexZK { 0 };
    int typeIndexH5 { 0 };
    int typeIndexZKAsLow4 { 0 };
    bool isNetwork { false };
    int popWindowCount { 0 };
    std::string unlogin_download_open;
    LanguageManage* languageManage { nullptr };
    // The session key of the process; nil until first made.
    Fnd::Str aesRandomStr;
    Fnd::Json tradePaySort { Fnd::Json::array() };
    std::string video_open;
    std::string personalShow;
    std::string personalHaveState;
    std::string game_sign_type;
    std::string installUrlTestFightApp;
    std::string installUrlPersonSignApp;
    std::string installUrlVipPopCancel;
    std::string isHaveCouponTestFightApp;
    std::string isHaveCouponPersonSignApp;
    Fnd::Json vipPopCouponArr { Fnd::Json::array() };

    // Exchange rates, decimal texts. X_CNY: yuan per unit of X; CNY_X: units of X per yuan.
    std::string rate_BRL_CNY;
    std::string rate_BUK_CNY;
    std::string rate_LAK_CNY;
    std::string rate_PHP_CNY;
    std::string rate_TWD_CNY;
    std::string rate_USD_CNY;
    std::string rate_MYR_CNY;
    std::string rate_SGD_CNY;
    std::string rate_THB_CNY;
    std::string rate_VND_CNY;
    std::string rate_IDR_CNY;
    std::string rate_HKD_CNY;
    std::string rate_CNY_HKD;
    std::string rate_CNY_IDR;
    std::string rate_CNY_MYR;
    std::string rate_CNY_SGD;
    std::string rate_CNY_THB;
    std::string rate_CNY_TWD;
    std::string rate_CNY_USD;
    std::string rate_CNY_VND;

    Fnd::Json menu_extendArray { Fnd::Json::array() };
    std::string min_amount;
    std::string min_reg_time;
    Fnd::Json bankCardList { Fnd::Json::array() };
    Fnd::Json rechargeAdList { Fnd::Json::array() };
    std::string userRecallUrl;
    std::string wx_pay_type;
    std::string ali_pay_type;
    std::string is_cn_ip;
    std::string user_today_signed;
    Fnd::Json couponMallData { Fnd::Json::array() };
    std::string module_line_num;
    Fnd::Json versionInfoArray { Fnd::Json::array() };
    std::string versionNewUrl1;
    int versionNumberNew { 0 };

private:
    Fnd::Environment& m_environment;
};
