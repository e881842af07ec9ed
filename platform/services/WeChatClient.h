#pragma once

#include <memory>
#include <string>

namespace Gfx {
class Image;
}

namespace Svc {

// A response of the WeChat app, delivered to the responder handed to handleOpenURL.
struct WeChatResponse {
    enum class Type { Share, Pay, Other };
    Type type { Type::Other };
    int errCode { 0 }; // 0 done, -2 cancelled by the person, other codes failures
    std::string errStr;
};

class WeChatResponder {
public:
    virtual ~WeChatResponder() = default;
    virtual void onResp(const WeChatResponse& response) = 0;
};

// A link shared to a chat (session) or to the moments (timeline).
struct WeChatShareRequest {
    enum class Scene { Session, Timeline };
    Scene scene { Scene::Session };
    std::string title;
    std::string description;
    std::string webpageUrl;
    std::shared_ptr<const Gfx::Image> thumb;
};

// The WeChat client: app registration, sharing, and the results the WeChat app returns to
// the client through its URL (scheme: the WeChat app id).
class WeChatClient {
public:
    static constexpr int errOk = 0;
    static constexpr int errCommon = -1;
    static constexpr int errUserCancel = -2;

    virtual ~WeChatClient() = default;

    static WeChatClient& shared();

    virtual bool registerApp(const std::string& appId) = 0;
    // Sends the share to the WeChat app; its result comes back as a URL to the application.
    virtual bool sendShare(const WeChatShareRequest& request) = 0;
    // A URL the WeChat app opened the client with: the response is handed to `responder`
    // (may be null) before this returns. False when the URL is not WeChat's.
    virtual bool handleOpenURL(const std::string& url, WeChatResponder* responder) = 0;
};

}
