#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Fnd {
class Json;
struct Notification;
}

namespace UI {
class AlertViewDelegate;
class ViewController;
}

class BaseVC;
class SDKPayDoVCDelegate;

// What the pay pages do with an order and its results: the order reply handed to the channel
// (the Alipay client, the cashier app with its plug-in question, the WeChat express web cashier,
// the web pay page), the membership-opened pop-up, and the "PayResult" and web pay page toasts.
// Never instantiated.
class VipPayHandOff {
public:
    VipPayHandOff() = delete;

    // The page an order belongs to and what it answers.
    struct Page {
        std::shared_ptr<BaseVC> screen;
        // Delegate of the cashier plug-in question.
        std::weak_ptr<UI::AlertViewDelegate> alerts;
        // Delegate of the web pay page.
        std::weak_ptr<SDKPayDoVCDelegate> payDo;
        // Runs when the Alipay client reports "9000" while the page lives.
        std::function<void()> alipayPaid;
    };

    // An order's reply for the channel `code`: "ok" hands it to the channel, "empty_idcard" opens
    // the real-name page for a user without a real name, any other state toasts "msg".
    // `wxPlugUrl` keeps the cashier plug-in address of a cashier order.
    static void handleOrderReply(const Page& page, const Fnd::Json& reply, const std::string& code, std::string& wxPlugUrl);
    // Closes the page and puts the membership-opened pop-up over its navigation controller's view.
    static void showMembershipOpened(BaseVC& page);
    // The plug-in question's "朕准了": installs from an accepted install link only.
    static void installPlugIn(const std::string& link);
    // The alert for a cashier app that would not open.
    static void openSecurityControlFailed(UI::ViewController& page);
    // The toast of a "PayResult" ("支付成功" or "支付失败").
    static void showPayResult(const Fnd::Notification& notification);
    // The web pay page's result: "1" success, "2" nothing, else failure, 3 seconds later.
    static void showPayData(const Fnd::Json& data);
    // An entry of the recharge text table; `fallback` past its end.
    static std::string rechargeText(std::size_t index, const char* fallback);
};
