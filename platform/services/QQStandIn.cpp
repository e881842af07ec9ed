/*
 * Plays the QQ app's side of a share by turning the configured outcome into a response URL and
 * opening it in the application. handleOpenURL is the way back: it parses such a URL into a
 * QQResponse for the responder. Both directions build the scheme from m_appId, so registerApp must
 * run before a response can be accepted.
 */
#include "platform/services/QQStandIn.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Url.h"

namespace Svc {

QQClient& QQClient::shared()
{
    return QQStandIn::shared();
}

QQStandIn::QQStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "QQ")
{
}

QQStandIn& QQStandIn::shared()
{
    return Fnd::Environment::current().get<QQStandIn>();
}

void QQStandIn::registerApp(const std::string& appId)
{
    record("registerApp", Fnd::Json::object({ { "appId", appId } }));
    m_appId = appId;
}

std::string QQStandIn::responseURL(const Outcome& outcome) const
{
    int code = 0;
    // A failure must not carry 0, which means success: a failure with code 0 gives -1, one with
    // code 7 gives 7, and a cancel gives -4 whatever its code.
    if (outcome.isCancel())
        code = -4;
    else if (outcome.isFailure())
        code = outcome.code ? outcome.code : -1;
    std::string url = scheme() + "://response_from_qq?error=" + std::to_string(code);
    // Encoded so that an "&" or "=" in the message cannot split the query.
    if (!outcome.message.empty())
        url += "&error_description=" + Fnd::Url::percentEncode(outcome.message, Fnd::Url::Allowed::Unreserved);
    return url;
}

int QQStandIn::sendShare(const QQShareRequest& request)
{
    auto call = record("sendShare",
        Fnd::Json::object({
            { "scene", request.scene == QQShareRequest::Scene::Zone ? "zone" : "friends" },
            { "title", request.title },
            { "description", request.description },
            { "url", request.url },
            { "previewImageUrl", request.previewImageUrl },
        }));
    answer(call, [this](const Outcome& outcome) {
        Fnd::Application::shared().handleOpenURL(responseURL(outcome), Fnd::Str("com.tencent.mqq"));
    });
    // Says only that the share was taken; a configured cancel or failure shows up later, in the
    // URL.
    return sendSucceeded;
}

bool QQStandIn::handleOpenURL(const std::string& url, QQResponder* responder)
{
    record("handleOpenURL", Fnd::Json::object({ { "url", url } }));
    auto parsed = Fnd::Url::parse(url);
    // Without an app id the scheme would be a bare "tencent", so nothing is accepted until
    // registerApp.
    if (m_appId.empty() || !parsed.isValid() || parsed.scheme() != scheme())
        return false;
    QQResponse response;
    response.type = parsed.host() == "response_from_qq" ? QQResponse::Type::Share : QQResponse::Type::Other;
    response.result = parsed.queryValue("error").utf8();
    response.errorDescription = parsed.queryValue("error_description").utf8();
    if (responder)
        responder->onResp(response);
    return true;
}

}
