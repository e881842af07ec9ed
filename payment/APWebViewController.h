#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/WebNavigationDelegate.h"

#include <memory>
#include <string>
#include <string_view>

namespace UI {
class TextField;
class WebView;
}

// The H5 pay page of Alipay H5 pay (pay type 2, or any type but 8) and WeChat express pay
// (pay type 8). It loads `webURL` once and decides on every address its web view is about to
// load: the WeChat H5 cashier is re-requested with the pay host as "Referer", "weixin://"
// links go to the system (a pushed page then pops), the client's own result address toasts
// and dismisses a presented page, Alipay H5 addresses go to the Alipay client, whose result is
// posted as "PayResult". vcType: "pushVC" (pushed; the stack returns to its root after
// WeChat opens), "pushVC1" (pushed; only this page pops), "presentVC" (presented).
class APWebViewController : public BaseVC, public UI::WebNavigationDelegate {
public:
    UI_OBJECT(APWebViewController, BaseVC)

    static constexpr int wxH5PayType = 8;
    // The users of this distribution channel load nothing but the pay steps.
    static constexpr const char* blockedChannel = "da0008100";
    // The user-defaults key of the address-entry panel's last address.
    static constexpr const char* inputURLKey = "alipayweburl";

    APWebViewController();
    ~APWebViewController() override;

    void setWebURL(const Fnd::Str& url) { webURL = url; }
    void setPayType(int type) { payType = type; }
    void setVcType(const Fnd::Str& type) { vcType = type; }

    Fnd::Str webURL;
    int payType { 0 };
    Fnd::Str vcType;

    void viewDidLoad() override;
    void dealloc() override;

    // Loads the address on a later turn (cached data when present, 30 s); "" does nothing.
    void loadWithUrlStr(const Fnd::Str& url);
    void decidePolicyForNavigationAction(
        UI::WebView&, const UI::NavigationAction& action, DecisionHandler decisionHandler) override;
    // The address-entry panel: shows it, and loads its https address.
    void onOpenUrlInput();
    void onOpenInputedUrl();

    const std::shared_ptr<UI::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<UI::TextField>& urlInput() const { return m_urlInput; }

private:
    // The client's own result address: toasts and dismisses a presented page.
    void handleResultAddress(const std::string& url);
    void handleAlipayResult(const Fnd::Json& result);
    // The channel rule: the logged-in user's channel may load pages.
    static bool channelAllowsLoad();

    std::shared_ptr<UI::WebView> m_webView;
    std::shared_ptr<UI::View> m_maskView;
    std::shared_ptr<UI::View> m_urlInputView;
    std::shared_ptr<UI::TextField> m_urlInput;
};
