/*
 * Plays the WeChat app's part inside the process: a share or a pay result becomes a return URL,
 * which the application is asked to open. That URL is expected back in handleOpenURL, which parses
 * it into a response for the responder. registerApp has to come first, because the app id it
 * stores is the scheme used both to build these URLs and to recognise them.
 */
#include "platform/services/WeChatStandIn.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Url.h"

namespace Svc {

WeChatClient& WeChatClient::shared()
{
    return WeChatStandIn::shared();
}

WeChatStandIn::WeChatStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "WeChat")
{
}

WeChatStandIn& WeChatStandIn::shared()
{
    return Fnd::Environment::current().get<WeChatStandIn>();
}

bool WeChatStandIn::registerApp(const std::string& appId)
{
    record("registerApp", Fnd::Json::object({ { "appId", appId } }));
    m_appId = appId;
    return true;
}

std::string WeChatStandIn::responseURL(WeChatResponse::Type type, const Outcome& outcome) const
{
    int code = errOk;
    if (outcome.isCancel())
        code = errUserCancel;
    else if (outcome.isFailure())
        code = outcome.code ? outcome.code : errCommon;
    std::string host = type == WeChatResponse::Type::Share ? "share" : type == WeChatResponse::Type::Pay ? "pay" : "other";
    std::string url = m_appId + "://" + host + "?errCode=" + std::to_string(code);
    // Encoded so that an "&" or "=" in the message can't split the query.
    if (!outcome.message.empty())
        url += "&errStr=" + Fnd::Url::percentEncode(outcome.message, Fnd::Url::Allowed::Unreserved);
    return url;
}

bool WeChatStandIn::sendShare(const WeChatShareRequest& request)
{
    auto call = record("sendShare",
        Fnd::Json::object({
            { "scene", request.scene == WeChatShareRequest::Scene::Timeline ? "timeline" : "session" },
            { "title", request.title },
            { "description", request.description },
            { "webpageUrl", request.webpageUrl },
            { "hasThumb", request.thumb != nullptr },
        }));
    answer(call, [this](const Outcome& outcome) {
        Fnd::Application::shared().handleOpenURL(responseURL(WeChatResponse::Type::Share, outcome), Fnd::Str("com.tencent.xin"));
    });
    return true;
}

void WeChatStandIn::returnPayResult(const Outcome& outcome)
{
    // The outcome is captured by copy, as the caller's object may be gone once the delay has
    // passed.
    later(outcome.delay, [this, outcome] {
        Fnd::Application::shared().handleOpenURL(responseURL(WeChatResponse::Type::Pay, outcome), Fnd::Str("com.tencent.xin"));
    });
}

bool WeChatStandIn::handleOpenURL(const std::string& url, WeChatResponder* responder)
{
    record("handleOpenURL", Fnd::Json::object({ { "url", url } }));
    auto parsed = Fnd::Url::parse(url);
    // Until an app id is registered no URL is accepted, not even one with an empty scheme.
    if (m_appId.empty() || !parsed.isValid() || parsed.scheme() != m_appId)
        return false;
    WeChatResponse response;
    if (parsed.host() == "share")
        response.type = WeChatResponse::Type::Share;
    else if (parsed.host() == "pay")
        response.type = WeChatResponse::Type::Pay;
    response.errCode = Fnd::Json(parsed.queryValue("errCode").utf8()).intValue();
    response.errStr = parsed.queryValue("errStr").utf8();
    // Without a responder the URL still counts as handled.
    if (responder)
        responder->onResp(response);
    return true;
}

}
