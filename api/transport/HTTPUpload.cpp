/*
 * Builds the multipart picture uploads and the two statistics reports. Both uploads go through
 * httpUpload, which puts the encrypted fields ahead of the pictures, posts once to the current
 * base URL and gives the outcome to one of the two blocks. The reports pack a few parameters into
 * a single "data" field and post it through the shared client with an empty completion, so their
 * outcome is ignored.
 */
#include "api/transport/HTTP.h"

#include "api/request/ApiFunc.h"
#include "api/transport/AFAppDotNetAPIClient.h"
#include "api/transport/HTTPReplyParser.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Multipart.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"

#include <algorithm>
#include <utility>

namespace {

struct HttpUploadPicture {
    std::shared_ptr<const Gfx::Image> image;
    std::string name;
    double quality;
};

// The picture as JPEG bytes; empty when there is none or it does not encode.
std::string httpUploadJpeg(const std::shared_ptr<const Gfx::Image>& image, double quality)
{
    if (!image)
        return {};
    auto bytes = Gfx::ImageEncoder::jpeg(image->bitmap(), quality);
    return std::string(bytes.begin(), bytes.end());
}

void httpUpload(const Fnd::Json& body, const std::vector<HttpUploadPicture>& pictures, HTTP::Success success, HTTP::Failure failure)
{
    auto [head, encrypted] = HTTP::splitRequestText(body);
    Fnd::Multipart multipart;
    for (const auto& [name, value] : HTTP::encryptedForm(encrypted))
        multipart.addField(name, value);
    for (const auto& picture : pictures) {
        std::string jpeg = httpUploadJpeg(picture.image, picture.quality);
        // An empty picture is only logged; its part is still added without content, so the form
        // has one part for each entry of the list.
        if (jpeg.empty())
            Fnd::log("HTTP upload: " + picture.name + " has no picture to send");
        multipart.addFile(picture.name, picture.name + ".jpg", "multipart/form-data", jpeg);
    }

    auto request = Fnd::HttpRequest::post(Fnd::format("%@?%@", TempData::getAppBaseURl(), head));
    request.setMultipart(multipart);
    request.uploadProgress = [](double fraction) { Fnd::logDebug([&] { return Fnd::format("uploadProgress %f", fraction); }); };
    Fnd::logDebug([&] { return "HTTP upload " + HTTP::loggableURL(request.url); });
    // Started on HttpClient directly and not through AFAppDotNetAPIClient, so cancelAllRequests
    // does not reach an upload and runningCount does not include it.
    Fnd::HttpClient::shared().start(std::move(request),
        [success = std::move(success), failure = std::move(failure)](const Fnd::HttpResponse& response) {
            auto result = HTTPReplyParser::parse(response);
            if (result.ok()) {
                if (success)
                    success(std::move(result.reply));
            } else if (failure) {
                failure(*result.error);
            }
        });
}

}

void HTTP::postImage(const Fnd::Json& body, const Images& images, Success success, Failure failure)
{
    std::vector<HttpUploadPicture> pictures;
    // Names count from 1: images[0] is sent as "upload_pic1" with the file name "upload_pic1.jpg".
    for (std::size_t i = 0; i < images.size(); ++i)
        pictures.push_back({ images[i], Fnd::format("upload_pic%d", static_cast<int>(i + 1)), 0.75 });
    httpUpload(body, pictures, std::move(success), std::move(failure));
}

void HTTP::postIcon(const Fnd::Json& body, const std::shared_ptr<const Gfx::Image>& image, Success success, Failure failure)
{
    httpUpload(body, { { image, "upload_user_icon", 1.0 } }, std::move(success), std::move(failure));
}

void HTTP::uploadHttpInfo(const std::string& url, const std::string& apiName, double startMilliseconds)
{
    double elapsed = nowMilliseconds() - startMilliseconds;
    // The threshold is tested here, so callers may call this after each accepted reply. Exactly
    // 3000 ms still sends nothing.
    if (elapsed <= 3000)
        return;
    // Capped first, then cut to whole milliseconds: 3400.7 is sent as 3400 and 12500 as 10000.
    int responseTime = static_cast<int>(std::min(elapsed, 10000.0));
    ApiParams params {
        { "api", "monitor_slow_response" },
        { "api_name", apiName },
        { "response_time", Fnd::format("%d", responseTime) },
    };
    std::string text = ApiFunc::jiami(ApiFunc::dicTurnToAryWithUser(params));
    Fnd::log(Fnd::format("HTTP slow response %d ms from ", responseTime) + loggableURL(url));
    // The report goes to the URL as passed in, with its query if it has one; only the log line
    // above is shortened.
    AFAppDotNetAPIClient::sharedClient().post(url, { { "data", text } }, reportTimeout, {});
}

void HTTP::staticsPost(long num1, long num2, long num3)
{
    // The three numbers travel as one text: 3, 1 and 20 become "3_1_20".
    ApiParams params {
        { "api", "click_track" },
        { "bp", Fnd::format("%ld_%ld_%ld", num1, num2, num3) },
    };
    std::string text = ApiFunc::jiami(ApiFunc::dicTurnToAry(params));
    std::string url = ApiFunc::urlManage(Fnd::Config::shared().text("api.statsEndpoint"));
    AFAppDotNetAPIClient::sharedClient().post(url, { { "data", text } }, staticsTimeout, {});
}
