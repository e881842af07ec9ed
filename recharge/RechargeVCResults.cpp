/*
 * Covers what RechargeVC does when it appears and when a payment ends. With a signed-in user, an
 * appearance requests the configuration, and applyPayConfig stores it and redraws the page.
 * Outcomes arrive through payData or PayResult, both of which use refreshAfterResult to reload the
 * user and the configuration. Exchange rates go to the shared AppDelegate, and a check for failed
 * payments can push an error page, limited by a time kept in the user defaults.
 */
#include "recharge/RechargeVC.h"

#include "screenparts/session/UserHelper.h"
#include "screenparts/session/AccountFormRows.h"
#include "api/facades/UserApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/models/UserModel.h"
#include "screenparts/router/JumpToAppointVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/RootTabBar.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ProgressHUD.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "recharge/RechargeErrorVC.h"
#include "screenparts/payment/PayResultText.h"
#include "screenparts/payment/RechargeTexts.h"

#include <cstdlib>

namespace {

constexpr double resultToastDelay = 3;

void successToast() { ToolClass::showDelayMessage(Fnd::Str(RechargeTexts::recharge(26)), resultToastDelay); }
void failureToast() { ToolClass::showDelayMessage(Fnd::Str(RechargeTexts::recharge(27)), resultToastDelay); }

// Reduces a time to its calendar day, so that two times can be compared by day as plain text.
std::string dayOf(std::int64_t seconds) { return ToolClass::getDateFromTimestamp(seconds, Fnd::Str("yyyy-MM-dd")); }

}

void RechargeVC::viewWillAppear(bool animated)
{
    BaseVC::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    // Unlike RechargeVCNew, this page requests the configuration on each signed-in appearance,
    // without comparing user names.
    if (TempData::getuserdata()) {
        payorder();
        if (auto tabs = RootTabBar::current())
            tabs->connectWebSocket();
    } else {
        const Fnd::Json handOver = TempData::getcontrollerdata();
        if (RechargePayConfig::textOf(handOver[AccountFormRows::loginFlagKey]) == "1") {
            // Resetting the flag makes the jump to the first tab happen once; the next signed-out
            // appearance opens the login.
            TempData::setcontrollerdata(Fnd::Json::object({ { AccountFormRows::loginFlagKey, Fnd::Json("0") } }));
            if (auto tabs = RootTabBar::current())
                tabs->setSelectedIndex(0);
        } else {
            JumpToAppointVC::home_to_login();
        }
    }
    getCheckFailPay();
}

void RechargeVC::viewWillDisappear(bool animated)
{
    BaseVC::viewWillDisappear(animated);
    ProgressHUD::shared().dismiss();
    // The bar was hidden on appearance and is shown again here, because the navigation controller
    // shares it with the pages that follow.
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, false);
}

void RechargeVC::payorder()
{
    // The reply holds the page: it is applied even when the page was closed meanwhile.
    auto self = sharedAs<RechargeVC>();
    UserApi::payorder([self](const Fnd::Json& reply) { self->applyPayConfig(reply); },
        [](const HTTPError& error) { Fnd::log(Fnd::format("RechargeVC: pay configuration not loaded: %@", error.message)); });
}

void RechargeVC::applyPayConfig(const Fnd::Json& reply)
{
    // Tested before the state, so that a missing login leads to the login page and not to an error
    // message.
    if (RechargePayConfig::textOf(reply["data"]) == "no_login") {
        JumpToAppointVC::home_to_login();
        return;
    }
    if (RechargePayConfig::textOf(reply["state"]) != "ok") {
        ToolClass::showMessage(Fnd::Str(RechargeTexts::converted(Fnd::Str(RechargePayConfig::textOf(reply["msg"])))));
        return;
    }
    config.apply(reply["data"], AppDelegate::shared());
    updateData();
    updateUI();
}

// Reloads the user, including the balance. A reply that is not "ok" or an expired session clears
// the stored user, while a transport error changes nothing, so a network failure does not sign
// anyone out.
void RechargeVC::setGold()
{
    auto self = sharedAs<RechargeVC>();
    UserApi::getUserInfo(
        [self](const Fnd::Json& reply) {
            if (RechargePayConfig::textOf(reply["state"]) != "ok") {
                TempData::setuserdata(nullptr);
                return;
            }
            // The user is read again when the reply arrives, because it may have been cleared
            // while the request was running.
            auto user = TempData::getuserdata();
            if (!user)
                return;
            UserHelper::applyUserInfo(*user, reply["data"]);
            TempData::setuserdata(user);
            self->updateUI();
        },
        [](const Fnd::Json&) {
            Fnd::log("RechargeVC: the session expired while the balance was refreshed");
            TempData::setuserdata(nullptr);
        },
        [](const HTTPError&) { });
}

void RechargeVC::refreshAfterResult()
{
    setGold();
    payorder();
}

void RechargeVC::payData(const Fnd::Json& result)
{
    // A result that is not an object becomes "(null)", which matches no known state and so ends in
    // the failure text. State "2" is passed over in silence.
    const std::string state = result.isObject() ? RechargePayConfig::textOf(result["state"]) : std::string("(null)");
    if (state == "1") {
        successToast();
        refreshAfterResult();
    } else if (state == cashierLeftState) {
        refreshAfterResult();
    } else if (state != "2") {
        failureToast();
    }
}

// The two H5 texts are compared in raw form first. Other results go through PayResultText, where
// "0" or "success" counts as paid; a missing or unknown value counts as failed.
void RechargeVC::PayResult(const Fnd::Json& userInfo)
{
    const std::string result = Fnd::format("%@", userInfo["result"]);
    if (Fnd::isValidText(Fnd::Str(result))) {
        if (result == "H5_TRADE_SUCCESS") {
            successToast();
            refreshAfterResult();
            return;
        }
        if (result == "H5_TRADE_FAIL") {
            failureToast();
            return;
        }
    }
    const std::string value = PayResultText::value(result);
    if (Fnd::isValidText(Fnd::Str(value)) && (value == "0" || value == "success")) {
        refreshAfterResult();
        successToast();
    } else {
        failureToast();
    }
}

void RechargeVC::getCurrencyRate()
{
    // The position in the table is the request number minus one: index 2 asks for "3" and fills
    // rate_MYR_CNY. Reordering the rows would store rates under the wrong currency, and the loop's
    // count of 8 must match the table.
    static constexpr std::string AppDelegate::*rates[] = { &AppDelegate::rate_TWD_CNY, &AppDelegate::rate_USD_CNY,
        &AppDelegate::rate_MYR_CNY, &AppDelegate::rate_SGD_CNY, &AppDelegate::rate_THB_CNY, &AppDelegate::rate_VND_CNY,
        &AppDelegate::rate_IDR_CNY, &AppDelegate::rate_HKD_CNY };
    for (std::size_t i = 0; i < 8; ++i) {
        auto rate = rates[i];
        UserApi::getCurrencyRate(Fnd::Str(std::to_string(i + 1)),
            [rate](const Fnd::Json& reply) {
                if (RechargePayConfig::textOf(reply["state"]) != "ok") {
                    ToolClass::showMessage(Fnd::Str(RechargeTexts::converted(Fnd::Str(RechargePayConfig::textOf(reply["msg"])))));
                    return;
                }
                // A reply without text leaves the previous rate in place.
                if (reply["data"].isText())
                    AppDelegate::shared().*rate = reply["data"].text();
            },
            [](const HTTPError&) { });
    }
}

bool RechargeVC::failPayShownToday()
{
    const Fnd::Str stored = Fnd::UserDefaults::standard().stringForKey(failPayTimeKey);
    if (!Fnd::isValidText(stored))
        return false;
    // Compares calendar days, not a span of 24 hours: a page shown at 23:50 may be shown again at
    // 00:10.
    return dayOf(std::atoll(stored.c_str())) == dayOf(ToolClass::getCurrentTime());
}

void RechargeVC::getCheckFailPay()
{
    if (failPayShownToday())
        return;
    std::weak_ptr<RechargeVC> weak = sharedAs<RechargeVC>();
    UserApi::getCheckFailPay(
        [weak](const Fnd::Json& reply) {
            auto self = weak.lock();
            if (!self || RechargePayConfig::textOf(reply["state"]) != "ok")
                return;
            self->fail_pay_max = RechargePayConfig::textOf(reply["data"]["fail_pay_max"]);
            // The day is checked again because two appearances can both send a request before
            // either reply arrives; the second reply would otherwise push the page again.
            if (self->fail_pay_max != "1" || failPayShownToday())
                return;
            if (auto navigation = self->navigationController())
                navigation->pushViewController(RechargeErrorVC::make(), true);
            // The time is stored once the page is due, so an answer other than "1" leaves the
            // check active for the next appearance.
            Fnd::UserDefaults::standard().setString(failPayTimeKey, Fnd::Str(Fnd::format("%d", ToolClass::getCurrentTime())));
        },
        [](const HTTPError&) { });
}
