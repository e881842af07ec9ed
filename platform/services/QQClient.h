#pragma once

#include <string>

namespace Svc {

// A response of the QQ app, delivered to the responder handed to handleOpenURL.
struct QQResponse {
    enum class Type { Share, Other };
    Type type { Type::Other };
    std::string result; // "0" done, "-4" cancelled by the person, other codes failures
    std::string errorDescription;
};

class QQResponder {
public:
    virtual ~QQResponder() = default;
    virtual void onResp(const QQResponse& response) = 0;
};

// A link shared to a QQ friend or to the QQ zone.
struct QQShareRequest {
    enum class Scene { Friends, Zone };
    Scene scene { Scene::Friends };
    std::string title;
    std::string description;
    std::string url;
    std::string previewImageUrl;
};

// The QQ client: sharing and the results the QQ app returns to the client through its URL
// (scheme "tencent" + the QQ app id).
class QQClient {
public:
    static constexpr int sendSucceeded = 0;
    static constexpr int sendAppNotInstalled = 1;

    virtual ~QQClient() = default;

    static QQClient& shared();

    virtual void registerApp(const std::string& appId) = 0;
    // Returns sendSucceeded when the QQ app took the share; its result comes back as a URL.
    virtual int sendShare(const QQShareRequest& request) = 0;
    virtual bool handleOpenURL(const std::string& url, QQResponder* responder) = 0;
};

}
