#pragma once

#include "kernel/base/BaseVC.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/WebNavigationDelegate.h"
#include "platform/ui/WebUIDelegate.h"
#include "platform/ui/WebView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UI {
class BarButtonItem;
class ProgressView;
}

// The in-app web screen: loads `webURL` (with the remembered session's token and uid in the
// query when the page is on a platform host), shows a thin progress bar and the page title,
// goes back through the page history before it closes, and answers the page's script bridge
// "JumpAppAction" (the logged-in user, a share request, or any router jump).
class QJWebVC : public BaseVC, public UI::ScriptMessageHandler, public UI::WebNavigationDelegate, public UI::WebUIDelegate {
public:
    UI_OBJECT(QJWebVC, BaseVC)

    static constexpr const char* bridgeName = "JumpAppAction";

    QJWebVC();
    ~QJWebVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void dealloc() override;

    // The page address; set before the screen is shown.
    Fnd::Str webURL;
    std::shared_ptr<UI::ProgressView> progress;
    // 1 once the screen has seen a logged-in user and reloaded for it.
    int loginState { 0 };

    const std::shared_ptr<UI::WebView>& web() const { return m_web; }
    const std::shared_ptr<UI::BarButtonItem>& backItem() const { return m_backItem; }
    const std::shared_ptr<UI::BarButtonItem>& closeItem() const { return m_closeItem; }

    // One page back in the history (then the close cross shows too), else closes the screen.
    void back() override;
    // Closes the screen: dismisses when backFlag is "1", else pops.
    void close();
    // Login-screen callback: reloads the page once a user is logged in.
    void loginSuccess() override;

    // Answers the page's user request with "getUser('<uid>#<token>')" or "no_login"; logged
    // out with isShowLoginView "1" it opens the login flow instead. Unless the asking frame
    // and the main frame (where the answer runs) are both https on a platform host, the
    // answer to a logged-in user is "no_login".
    void getUserIdToken(const Fnd::Str& isShowLoginView);
    void getUserIdToken(const Fnd::Str& isShowLoginView, const std::string& pageURL);
    // Opens the share sheet for the page's text and link (defaults when not valid texts).
    void webViewShare(const Fnd::Str& text, const Fnd::Str& shareUrl);

    void didReceiveScriptMessage(UI::UserContentController&, const UI::ScriptMessage&) override;

    // The page address: webURL plus "token" and "uid" (percent-encoded) when it is https on a
    // platform host; webURL unchanged otherwise.
    static std::string pageAddress(const Fnd::Str& webURL, const Fnd::Str& token, std::int32_t uid);
    // The script handing `answer` to the page's getUser, the text escaped for a quoted
    // script string.
    static std::string getUserScript(const std::string& answer);
    // The link shared when the page gives none: the platform's download page with "tgid".
    static std::string defaultShareLink();

private:
    void progressOrTitleChanged();

    std::shared_ptr<UI::WebView> m_web;
    std::shared_ptr<UI::BarButtonItem> m_backItem;
    std::shared_ptr<UI::BarButtonItem> m_closeItem;
    std::string m_loadedAddress;
    UI::WebView::ObservationId m_titleObservation { 0 };
    UI::WebView::ObservationId m_progressObservation { 0 };
};
