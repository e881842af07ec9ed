/*
 * Routes the URLs that open the app, and the WeChat client's responses, to whatever waits for
 * them. openURL tries its cases from top to bottom and the first match ends the routing, so the
 * order of the tests is part of the behaviour. Several payment routes report through the one
 * "PayResult" notification, but the shape of its "result" value depends on the route. A URL that
 * matches no case is still answered with true.
 */
#include "core/startup/AppDelegateShell.h"

#include "api/request/ApiFunc.h"
#include "api/request/GIKeychain.h"
#include "core/startup/TempData.h"
#include "core/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/services/AlipayClient.h"
#include "platform/services/QQClient.h"

#include <cctype>

namespace {

// The text after the first `marker`, up to its next occurrence (or the end); nil when the
// marker does not occur.
Fnd::Str urlPieceAfter(std::string_view text, std::string_view marker)
{
    std::size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return Fnd::Str();
    // The piece ends at the next marker, not at "&": after "result=", "x?result=success" gives
    // "success", while "x?result=success&id=7" gives "success&id=7".
    start += marker.size();
    std::size_t end = text.find(marker, start);
    return Fnd::Str(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

bool urlAllHex(std::string_view text)
{
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    // An empty text passes too; the callers fix the length before they ask.
    return true;
}

}

bool AppDelegateShell::isDeviceUdidForm(std::string_view text)
{
    if (text.size() == 40)
        return urlAllHex(text);
    // The length is compared first, so text[8] is read only when it exists. 25 is 8 digits, the
    // dash and 16 digits.
    if (text.size() == 25 && text[8] == '-')
        return urlAllHex(text.substr(0, 8)) && urlAllHex(text.substr(9));
    return false;
}

bool AppDelegateShell::openURL(Fnd::Application&, const std::string& text, const Fnd::Str&, const Fnd::Json&)
{
    Fnd::Url url = Fnd::Url::parse(text);
    const std::string& scheme = url.scheme();
    const std::string& host = url.host();
    Fnd::log(Fnd::format("url %@ scheme %@ host %@", url.loggable(), scheme, host));

    auto& center = m_environment.get<Fnd::NotificationCenter>();
    auto& config = m_environment.get<Fnd::Config>();
    const std::string ownScheme = ApiFunc::getAppSchemeUrl();

    // Looked for anywhere in the text and ahead of the scheme and host tests, so a URL of the
    // app's own scheme that contains "h5pay" ends here too.
    if (text.find("h5pay") != std::string::npos) {
        Fnd::Str result = urlPieceAfter(text, "result=");
        // Nil means the marker is absent, and nothing is posted. A marker with nothing after it
        // gives an empty piece, which is posted as a failure.
        if (result.isNil())
            return true;
        bool success = !result.isEmpty() && result.utf8() != "(null)" && result.utf8() == "success";
        center.post("PayResult", nullptr, Fnd::Json::object({ { "result", success ? "H5_TRADE_SUCCESS" : "h5_TRADE_FAIL" } }));
        return true;
    }
    if (host == "safepay") {
        Svc::AlipayClient::shared().processOrderWithPaymentResult(text, [](const Fnd::Json&) { });
        return true;
    }
    if (scheme == ownScheme && host == "sdk") {
        // For a URL ending in "://sdk/abc/s" the hand-off is "abc/s": later slashes stay in it.
        Fnd::Str handOff = urlPieceAfter(text, "sdk/");
        if (handOff.isNil()) {
            Fnd::log("sdk hand-off without its text: ignored");
            return true;
        }
        // Stored before the notification goes out, so an observer can already read the text from
        // TempData.
        TempData::sharedview().setSdkStr(handOff);
        center.post("sdkToApp", nullptr, Fnd::Json::object({ { "result", handOff.utf8() } }));
        return true;
    }
    if (scheme == ownScheme && host == "udid") {
        Fnd::Str udid = urlPieceAfter(text, "udid/");
        // The nil test comes first, so the form is checked only on a piece that exists. Nothing
        // reaches the keychain unless it has one of the two accepted forms.
        if (udid.isNil() || !isDeviceUdidForm(udid.utf8())) {
            Fnd::log("udid return refused: not a device UDID");
            return true;
        }
        GIKeychain::addKeychainData(Fnd::Json::object({ { "udid", udid.utf8() } }), GIKeychain::udidItemKey);
        return true;
    }
    // Must stay below the "sdk" and "udid" cases, since it takes every remaining URL of the app's
    // own scheme. Observers get an object as "result" here and a text from the other senders in
    // this code.
    if (scheme == ownScheme) {
        // The URL itself, not its text: an object carrying the URL.
        center.post("PayResult", nullptr, Fnd::Json::object({ { "result", Fnd::Json::object({ { "url", text } }) } }));
        return true;
    }
    std::string wechatAppId = config.text("wechat.appId");
    // Without the empty test, an unset id would match a URL that has no scheme.
    if (!wechatAppId.empty() && scheme == wechatAppId)
        return Svc::WeChatClient::shared().handleOpenURL(text, &m_app);
    std::string qqAppId = config.text("qq.appId");
    // An id of 123 matches the scheme "tencent123". The empty test keeps an unset id from claiming
    // the bare scheme "tencent".
    if (!qqAppId.empty() && scheme == "tencent" + qqAppId)
        return Svc::QQClient::shared().handleOpenURL(text, nullptr);
    return true;
}

void AppDelegateShell::onResp(const Svc::WeChatResponse& response)
{
    auto& center = m_environment.get<Fnd::NotificationCenter>();
    if (response.type == Svc::WeChatResponse::Type::Share) {
        if (response.errCode == 0) {
            ToolClass::showMessage("分享成功");
            Fnd::Json handOver = TempData::getcontrollerdata();
            // A missing hand-over is replaced by a default Json, so observers are not given the
            // missing marker.
            center.post("gameShareSuccess", nullptr, handOver.isMissing() ? Fnd::Json() : handOver);
            TempData::setShareTypeData();
        } else {
            ToolClass::showMessage("分享失败");
        }
    } else if (response.type == Svc::WeChatResponse::Type::Pay) {
        // The code travels as decimal text, so an errCode of 0 arrives as "0", not as the
        // "H5_TRADE_SUCCESS" of the web payment.
        center.post("PayResult", nullptr, Fnd::Json::object({ { "result", Fnd::format("%d", response.errCode) } }));
    }
    // Reached for every response, failed shares included. It has to follow the share branch, which
    // still reads the hand-over data.
    TempData::setcontrollerdata();
}
