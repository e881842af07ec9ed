/*
 * Sorts each URL that opens the app and passes it to one receiver, and turns WeChat replies into
 * messages and notifications. openURL lets the classifier pick a kind, then stores the carried
 * text, posts a notification or calls the Alipay, WeChat or QQ client. The H5 return, the
 * own-scheme return and the WeChat payment reply share the notification name "PayResult" but fill
 * "result" differently, so an observer has to tell the values apart.
 */
#include "shell/AppDelegateShell.h"

#include "activities/QQShareTool.h"
#include "api/request/ApiFunc.h"
#include "api/request/GIKeychain.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/IncomingURL.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/services/AlipayClient.h"
#include "platform/services/QQClient.h"

bool AppDelegateShell::openURL(Fnd::Application&, const std::string& text, const Fnd::Str&, const Fnd::Json&)
{
    Fnd::Url url = Fnd::Url::parse(text);
    Fnd::log(Fnd::format("url %@ scheme %@ host %@", url.loggable(), url.scheme(), url.host()));

    auto& center = m_environment.get<Fnd::NotificationCenter>();
    auto& config = m_environment.get<Fnd::Config>();
    // The switch relies on this verdict alone; the url parsed above serves the log line.
    auto incoming = IncomingURL::classify(text, { ApiFunc::getAppSchemeUrl(), config.text("wechat.appId"), config.text("qq.appId") });

    switch (incoming.kind) {
    case IncomingURL::Kind::H5PayResult: {
        // A return without an outcome counts as handled but posts nothing, so observers get no
        // result from it.
        if (incoming.piece.isNil())
            return true;
        bool success = incoming.piece.utf8() == "success";
        center.post("PayResult", nullptr, Fnd::Json::object({ { "result", success ? "H5_TRADE_SUCCESS" : "h5_TRADE_FAIL" } }));
        return true;
    }
    case IncomingURL::Kind::Alipay:
        Svc::AlipayClient::shared().processOrderWithPaymentResult(text, [](const Fnd::Json&) { });
        return true;
    case IncomingURL::Kind::SdkHandoff:
        if (incoming.piece.isNil()) {
            Fnd::log("sdk hand-off without its text: ignored");
            return true;
        }
        // Stored before the post, so an observer of "sdkToApp" that reads TempData finds the new
        // text.
        TempData::sharedview().setSdkStr(incoming.piece);
        center.post("sdkToApp", nullptr, Fnd::Json::object({ { "result", incoming.piece.utf8() } }));
        return true;
    case IncomingURL::Kind::DeviceUdid:
        if (incoming.piece.isNil()) {
            Fnd::log("udid return refused: not a device UDID");
            return true;
        }
        GIKeychain::addKeychainData(Fnd::Json::object({ { "udid", incoming.piece.utf8() } }), GIKeychain::udidItemKey);
        return true;
    case IncomingURL::Kind::OwnScheme:
        // The URL itself, not its text: an object carrying the URL.
        center.post("PayResult", nullptr, Fnd::Json::object({ { "result", Fnd::Json::object({ { "url", text } }) } }));
        return true;
    case IncomingURL::Kind::WeChat:
        return Svc::WeChatClient::shared().handleOpenURL(text, &m_app);
    case IncomingURL::Kind::QQ: {
        QQShareTool receiver;
        return Svc::QQClient::shared().handleOpenURL(text, &receiver);
    }
    // An unclassified URL is reported as handled too.
    case IncomingURL::Kind::Other:
        break;
    }
    return true;
}

void AppDelegateShell::onResp(const Svc::WeChatResponse& response)
{
    auto& center = m_environment.get<Fnd::NotificationCenter>();
    if (response.type == Svc::WeChatResponse::Type::Share) {
        if (response.errCode == 0) {
            ToolClass::showMessage("分享成功");
            // Read before the setcontrollerdata call that ends this method for every response
            // type.
            Fnd::Json handOver = TempData::getcontrollerdata();
            center.post("gameShareSuccess", nullptr, handOver.isMissing() ? Fnd::Json() : handOver);
            TempData::setShareTypeData();
        } else {
            ToolClass::showMessage("分享失败");
        }
    } else if (response.type == Svc::WeChatResponse::Type::Pay) {
        // The code travels as decimal text: 0 becomes "0" and -2 becomes "-2".
        center.post("PayResult", nullptr, Fnd::Json::object({ { "result", Fnd::format("%d", response.errCode) } }));
    }
    TempData::setcontrollerdata();
}
