#pragma once

#include "api/transport/HTTPError.h"
#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Gfx {
class Image;
}

// The transport of every server action: posts a facade's request body ({"data": request
// text}) to the current endpoint, cleans the reply and hands it to the caller's blocks; on
// any failure it walks the backup domains' probes, resends once and remembers the endpoint
// that answered. Also the picture uploads and the two statistics reports. Exactly one block
// ends each request, on the main run loop. Never instantiated; main thread.
class HTTP {
public:
    // The blocks are handed the reply itself: one that keeps it (or part of it) takes it
    // with a Fnd::Json&& parameter instead of copying; one that only reads it takes a const&.
    using Success = std::function<void(Fnd::Json&&)>;
    using Login = std::function<void(Fnd::Json&&)>;
    using Failure = std::function<void(const HTTPError&)>;
    using Images = std::vector<std::shared_ptr<const Gfx::Image>>;

    // Deadlines, in seconds of the run loop's clock.
    static constexpr double postTimeout = 10;
    static constexpr double failoverTimeout = 3;
    static constexpr double reportTimeout = 3;
    static constexpr double staticsTimeout = 1;

    static constexpr const char* networkFailureMessage = "网络连接失败，请检查您的网络";
    static constexpr const char* baseURLKey = "UrlManageBaseURL";
    static constexpr const char* baseCentralURLKey = "UrlManageBaseCentralURL";
    static constexpr const char* baseHeadURLKey = "UrlManageBaseHeadURL";
    static constexpr const char* endpointPath = "/index.php/App/index";
    static constexpr const char* probePath = "/ok.txt";

    HTTP() = delete;

    // showStatus 0 shows the busy indicator; 1 keeps the request silent. Either way the
    // indicator is dismissed when the request ends, before the block runs.
    static void post(const Fnd::Json& body, std::int32_t showStatus, Success success, Failure failure);
    // As post; a reply whose "state" is "no_login" clears the current user and goes to login.
    static void postWithLogin(const Fnd::Json& body, std::int32_t showStatus, Success success, Login login, Failure failure);
    // The fail-over with the form of a failed post: probes in order, then one resend to the
    // endpoint of the first probe that answered; success gets the reply cleaned. Failure ends
    // with one toast.
    static void postAction(const Fnd::HttpRequest::Fields& form, Success success, Failure failure);

    // One step of the probe list: https on backup domains 1, 2, 1, then http on 3 to 6, from
    // the configuration ("api.backupHosts", each "host" or "host:port"; "api.backupDomainWords").
    struct ProbeStep {
        std::string probeURL;
        std::string endpoint;
        std::string domainWord;
    };
    static std::vector<ProbeStep> probeSteps();

    // Multipart uploads to the current endpoint: the two encrypted fields, then the pictures
    // as JPEG ("upload_pic1".. at quality 0.75; "upload_user_icon" at 1.0). The reply reaches
    // success as parsed, not cleaned; no indicator, no fail-over, no "no_login" test.
    static void postImage(const Fnd::Json& body, const Images& images, Success success, Failure failure);
    static void postIcon(const Fnd::Json& body, const std::shared_ptr<const Gfx::Image>& image, Success success, Failure failure);

    // The slow-response report: when more than 3000 ms passed since startMilliseconds, posts
    // "monitor_slow_response" (time capped at 10000) to the URL. Fire and forget.
    static void uploadHttpInfo(const std::string& url, const std::string& apiName, double startMilliseconds);
    // The click-statistics report "click_track" to the statistics endpoint ("api.statsEndpoint").
    static void staticsPost(long num1, long num2, long num3);

    // Milliseconds of the run loop's monotonic clock.
    static double nowMilliseconds();
    // The request text of a body split at the first "//": head pair and encrypted query.
    static std::pair<std::string, std::string> splitRequestText(const Fnd::Json& body);
    // {"data": encrypted query, "aeskey_token": the session key under the platform's key}.
    static Fnd::HttpRequest::Fields encryptedForm(const std::string& encryptedQuery);
    // The URL without its query, for the log; an address carrying a session after its path
    // ("...index.html&token=..") without that too.
    static std::string loggableURL(const std::string& url);
};
