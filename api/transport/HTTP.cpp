/*
 * Posts the two halves of a request text, the head in the URL's query and the encrypted part in a
 * form, to the current base URL and hands the parsed reply to the caller's blocks. When that post
 * fails, HttpFailoverWalk takes the same form through the probe list, and the first probe with an
 * acceptable reply picks the endpoint for one resend. An accepted resend stores its endpoint in
 * TempData and the user defaults; a refused one ends the walk, even if steps remain.
 */
#include "api/transport/HTTP.h"

#include "api/request/ApiFunc.h"
#include "api/request/RequestEnvelope.h"
#include "api/transport/AFAppDotNetAPIClient.h"
#include "kernel/util/ProgressHUD.h"
#include "api/transport/HTTPReplyParser.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <utility>

namespace {

// Hands a reply, cleaned while it was parsed, to the caller; the login-aware transport turns
// "no_login" into the login block after clearing the current user.
struct HttpReplyDelivery {
    bool loginAware { false };
    HTTP::Success success;
    HTTP::Login login;

    void operator()(Fnd::Json&& cleaned) const
    {
        // The early return keeps success from running as well. The user is cleared before the
        // login block, so that block already works without a current user.
        if (loginAware && ToolClass::dataChangeString(cleaned["state"]) == "no_login") {
            TempData::setuserdata(nullptr);
            if (login)
                login(std::move(cleaned));
            return;
        }
        if (success)
            success(std::move(cleaned));
    }
};

void httpSendPost(const Fnd::Json& body, std::int32_t showStatus, HttpReplyDelivery delivery, HTTP::Failure failure)
{
    auto [head, encrypted] = HTTP::splitRequestText(body);
    // Built once and captured below, so a fail-over resends the same encrypted text and key token
    // instead of making new ones.
    Fnd::HttpRequest::Fields form = HTTP::encryptedForm(encrypted);
    std::string url = Fnd::format("%@?%@", TempData::getAppBaseURl(), head);

    if (showStatus == 0)
        ProgressHUD::shared().show();
    double started = HTTP::nowMilliseconds();
    Fnd::logDebug([&] { return "HTTP post " + HTTP::loggableURL(url); });

    AFAppDotNetAPIClient::sharedClient().post(url, form, HTTP::postTimeout,
        [url, form, started, delivery = std::move(delivery), failure = std::move(failure)](const Fnd::HttpResponse& response) {
            auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
            if (result.ok()) {
                // Dismissed before the delivery, so an indicator that the caller's block shows for
                // a follow-up request is not taken down again.
                ProgressHUD::shared().dismiss();
                delivery(std::move(result.reply));
                HTTP::uploadHttpInfo(url, form.front().second, started);
                return;
            }
            Fnd::logWarning("HTTP post " + HTTP::loggableURL(url) + " failed: " + result.error->message);
            // Replies the parser refused come here as well as lost connections. The indicator
            // stays up during the walk, and each of the two wrapped blocks dismisses it, whichever
            // way the walk ends.
            HTTP::postAction(
                form,
                [delivery](Fnd::Json&& reply) {
                    ProgressHUD::shared().dismiss();
                    delivery(std::move(reply));
                },
                [failure](const HTTPError& error) {
                    ProgressHUD::shared().dismiss();
                    if (failure)
                        failure(error);
                });
        });
}

// One walk through the probe list for the form of a failed post.
class HttpFailoverWalk : public std::enable_shared_from_this<HttpFailoverWalk> {
public:
    // The clock starts with the walk, so the slow-response time after a resend covers the probes
    // and the resend, not the post that failed before them.
    HttpFailoverWalk(Fnd::HttpRequest::Fields form, HTTP::Success success, HTTP::Failure failure)
        : m_form(std::move(form))
        , m_steps(HTTP::probeSteps())
        , m_started(HTTP::nowMilliseconds())
        , m_success(std::move(success))
        , m_failure(std::move(failure))
    {
    }

    void probe()
    {
        // Reached with an empty list or after the last probe failed. An empty list leaves no last
        // error, which is the one case where the substitute text is used.
        if (m_index >= m_steps.size()) {
            fail(m_lastError.value_or(HTTPError { HTTPError::Reason::Transport, Fnd::HttpError::Other, 0, "no backup domain configured" }));
            return;
        }
        const auto& step = m_steps[m_index];
        Fnd::log("HTTP probe " + step.probeURL);
        AFAppDotNetAPIClient::sharedClient().post(step.probeURL, {}, HTTP::failoverTimeout,
            [self = shared_from_this()](const Fnd::HttpResponse& response) {
                // Only acceptance counts here, the reply itself is dropped. An empty "text/html"
                // body passes, while the bare text "OK" fails as NotJson and moves the walk on.
                auto result = HTTPReplyParser::parse(response);
                if (result.ok()) {
                    self->resend();
                    return;
                }
                self->m_lastError = result.error;
                // Advanced only after a failed probe, so once a probe succeeds the index still
                // names the step that resend and switchTo use.
                ++self->m_index;
                self->probe();
            });
    }

private:
    void resend()
    {
        const auto& step = m_steps[m_index];
        AFAppDotNetAPIClient::sharedClient().post(step.endpoint, m_form, HTTP::failoverTimeout,
            [self = shared_from_this()](const Fnd::HttpResponse& response) {
                auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
                if (!result.ok()) {
                    self->fail(*result.error);
                    return;
                }
                // The switch comes before the success block, so a request started inside that
                // block already finds the new base URL stored.
                self->switchTo(self->m_steps[self->m_index]);
                if (self->m_success)
                    self->m_success(std::move(result.reply));
                HTTP::uploadHttpInfo(self->m_steps[self->m_index].endpoint, self->m_form.front().second, self->m_started);
            });
    }

    static void switchTo(const HTTP::ProbeStep& step)
    {
        Fnd::log("HTTP switched to " + step.endpoint);
        TempData::setAppBaseURL(step.endpoint);
        auto& defaults = Fnd::UserDefaults::standard();
        defaults.setString(HTTP::baseURLKey, step.endpoint);
        defaults.setString(HTTP::baseCentralURLKey, step.domainWord);
        defaults.setString(HTTP::baseHeadURLKey, step.endpoint.substr(0, step.endpoint.find(':')));
    }

    // Both failing ends come through here, the exhausted list and the refused resend, so the toast
    // shows once, after the failure block has run.
    void fail(const HTTPError& error)
    {
        Fnd::logWarning("HTTP fail-over failed: " + error.message);
        if (m_failure)
            m_failure(error);
        ToolClass::showMessage(HTTP::networkFailureMessage);
    }

    Fnd::HttpRequest::Fields m_form;
    std::vector<HTTP::ProbeStep> m_steps;
    std::size_t m_index { 0 };
    double m_started { 0 };
    std::optional<HTTPError> m_lastError;
    HTTP::Success m_success;
    HTTP::Failure m_failure;
};

}

void HTTP::post(const Fnd::Json& body, std::int32_t showStatus, Success success, Failure failure)
{
    // With false, a "no_login" reply goes to success like any other and the current user stays.
    httpSendPost(body, showStatus, HttpReplyDelivery { false, std::move(success), {} }, std::move(failure));
}

void HTTP::postWithLogin(const Fnd::Json& body, std::int32_t showStatus, Success success, Login login, Failure failure)
{
    httpSendPost(body, showStatus, HttpReplyDelivery { true, std::move(success), std::move(login) }, std::move(failure));
}

void HTTP::postAction(const Fnd::HttpRequest::Fields& form, Success success, Failure failure)
{
    // The walk must be owned by a shared_ptr for shared_from_this to work. After this call
    // returns, the completions of its running posts are what keeps it alive.
    std::make_shared<HttpFailoverWalk>(form, std::move(success), std::move(failure))->probe();
}

std::vector<HTTP::ProbeStep> HTTP::probeSteps()
{
    // The number is a zero-based index into both configured lists.
    static constexpr std::pair<const char*, std::size_t> order[] = {
        { "https", 0 },
        { "https", 1 },
        { "https", 0 },
        { "http", 2 },
        { "http", 3 },
        { "http", 4 },
        { "http", 5 },
    };
    auto& config = Fnd::Config::shared();
    auto hosts = config.textList("api.backupHosts");
    auto words = config.textList("api.backupDomainWords");
    std::vector<ProbeStep> steps;
    for (const auto& [scheme, domain] : order) {
        // A short list or an empty host drops its steps and leaves the order of the others: with
        // two hosts the walk tries 0, 1, 0, all over https.
        if (domain >= hosts.size() || hosts[domain].empty())
            continue;
        std::string root = std::string(scheme) + "://" + hosts[domain];
        // A host without a matching domain word keeps its step, with an empty word.
        steps.push_back({ root + probePath, root + endpointPath, domain < words.size() ? words[domain] : std::string() });
    }
    return steps;
}

double HTTP::nowMilliseconds()
{
    return Fnd::RunLoop::main().clock().now() * 1000.0;
}

std::pair<std::string, std::string> HTTP::splitRequestText(const Fnd::Json& body)
{
    // A body whose "data" is absent or no text gives two empty halves.
    std::string text = body["data"].isText() ? body["data"].text() : std::string();
    std::size_t separator = text.find("//");
    if (separator == std::string::npos)
        return { text, std::string() };
    // The 2 skips both slashes: "a=1//xyz" gives "a=1" and "xyz". A later "//" stays in the second
    // half, so the head itself must not contain one.
    return { text.substr(0, separator), text.substr(separator + 2) };
}

Fnd::HttpRequest::Fields HTTP::encryptedForm(const std::string& encryptedQuery)
{
    Fnd::Str token = RequestEnvelope::encryptKeyToken(ApiFunc::sessionKey(), AFAppDotNetAPIClient::sharedClient().publicKey());
    if (token.isNil())
        Fnd::logError("HTTP: no aeskey_token could be made");
    // "data" has to stay the first field, because the callers of uploadHttpInfo read it with
    // form.front().
    return { { "data", encryptedQuery }, { "aeskey_token", token.utf8() } };
}

std::string HTTP::loggableURL(const std::string& url)
{
    // When none of the three characters occurs, find_first_of gives npos and substr returns the
    // whole URL.
    return url.substr(0, url.find_first_of("?#&"));
}
