/*
 * Posts plain form fields to the web host and sorts the reply into one of three outcomes: failure,
 * login or success. The membership calls build the address with webURL and hand it to
 * postToWebHost with their fields.
 */
#include "api/facades/UserApi.h"

#include "api/transport/AFAppDotNetAPIClient.h"
#include "kernel/util/ProgressHUD.h"
#include "api/transport/HTTPReplyParser.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/HttpResponse.h"
#include "platform/foundation/Log.h"

#include <utility>

std::string UserApi::webURL(std::string_view path)
{
    return "https://" + Fnd::Config::shared().text(webHostKey, defaultWebHost) + std::string(path);
}

void UserApi::postToWebHost(const std::string& url, const Fnd::HttpRequest::Fields& fields, Success success, Login login, Failure failure)
{
    Fnd::logDebug([&] { return "UserApi web post " + HTTP::loggableURL(url); });
    // The lambda owns copies of the address and blocks because the reply can arrive after this
    // method has returned.
    AFAppDotNetAPIClient::sharedClient().post(url, fields, webPostTimeout,
        [url, success = std::move(success), login = std::move(login), failure = std::move(failure)](const Fnd::HttpResponse& response) {
            auto result = HTTPReplyParser::parse(response, HTTPReplyParser::Cleaning::Cleaned);
            if (!result.ok()) {
                Fnd::logWarning("UserApi web post " + HTTP::loggableURL(url) + " failed: " + result.error->message);
                if (failure)
                    failure(*result.error);
                return;
            }
            ProgressHUD::shared().dismiss();
            Fnd::Json& cleaned = result.reply;
            if (ToolClass::dataChangeString(cleaned["state"]) == "no_login") {
                // The user record is cleared before the login block runs, so that block already
                // finds the user logged out.
                TempData::setuserdata(nullptr);
                if (login)
                    login(std::move(cleaned));
                return;
            }
            if (success)
                success(std::move(cleaned));
        });
}
