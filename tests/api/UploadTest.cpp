/*
 * Covers picture uploads, then the reports the client sends by itself about slow replies and
 * clicks. Uploads are checked part by part against JPEG bytes encoded here, and their replies and
 * failures are shown to skip the cleaning, session handling and fail-over of an ordinary post. The
 * slow-reply tests hold a reply, move the virtual clock and release it, so the reported times are
 * exact and no real seconds pass.
 */
#include "api/transport/HTTP.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Image.h"
#include "platform/render/ImageEncoder.h"
#include "sandbox/Fault.h"
#include "tests/api/TransportFixture.h"

#include <gtest/gtest.h>

namespace {

using Sandbox::FaultKind;
using Sandbox::Hosts;
using Sandbox::RecordedRequest;

// A picture with nothing drawn on it; the tests vary its size to tell one upload from another.
std::shared_ptr<const Gfx::Image> uploadPicture(int width, int height)
{
    return Gfx::Image::make(Gfx::Bitmap(width, height));
}

// Encodes with the same encoder and quality the upload is expected to use, so the parts can be
// compared byte for byte.
std::string uploadJpeg(const std::shared_ptr<const Gfx::Image>& image, double quality)
{
    auto bytes = Gfx::ImageEncoder::jpeg(image->bitmap(), quality);
    return std::string(bytes.begin(), bytes.end());
}

class UploadTest : public TransportFixture {
protected:
    // The body includes the user fields. There is no login block to record, so logins stays 0 for
    // an upload.
    void uploadImages(Outcome& outcome, const HTTP::Images& images)
    {
        HTTP::postImage(
            body("upload_case", {}, true), images,
            [&outcome](const Fnd::Json& reply) {
                ++outcome.successes;
                outcome.reply = reply;
            },
            [&outcome](const HTTPError& error) {
                ++outcome.failures;
                outcome.error = error;
            });
    }
};

TEST_F(UploadTest, PicturesArriveAsNumberedJpegPartsAfterTheEncryptedFields)
{
    answer("upload_case", R"({"state":"no_login","data":null})");
    logIn(9, "t", 0, "");
    // Three different sizes give three different JPEGs, so parts sent in the wrong order would
    // fail the byte comparison.
    HTTP::Images images { uploadPicture(4, 3), uploadPicture(8, 8), uploadPicture(2, 5) };
    Outcome outcome;
    uploadImages(outcome, images);
    ASSERT_TRUE(loop().runUntilIdle());

    // The reply comes as parsed: not cleaned, and "no_login" is not acted on.
    ASSERT_EQ(outcome.successes, 1);
    // The data is still a real null here, where an ordinary post would have handed over an empty
    // string.
    EXPECT_TRUE(outcome.reply["data"].isNull());
    EXPECT_EQ(outcome.reply["state"], Fnd::Json("no_login"));
    EXPECT_TRUE(TempData::getuserdata());

    auto sent = actionRequests("upload_case");
    ASSERT_EQ(sent.size(), 1u) << (requests().empty() ? "" : requests().back().error);
    EXPECT_EQ(sent[0].host, Hosts::api);
    EXPECT_EQ(sent[0].urlQuery, "api_version=40");
    EXPECT_EQ(sent[0].contentType.rfind("multipart/form-data; boundary=", 0), 0u) << sent[0].contentType;
    EXPECT_EQ(sent[0].decoded->value("uid"), "9");
    ASSERT_EQ(sent[0].files.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Part numbers start at 1 while the list starts at 0: images[0] travels as "upload_pic1"
        // in the file "upload_pic1.jpg".
        std::string name = "upload_pic" + std::to_string(i + 1);
        EXPECT_EQ(sent[0].files[i].name, name);
        EXPECT_EQ(sent[0].files[i].fileName, name + ".jpg");
        EXPECT_EQ(sent[0].files[i].contentType, "multipart/form-data");
        EXPECT_EQ(sent[0].files[i].bytes, uploadJpeg(images[i], 0.75)) << name;
    }
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(requestsOf(RecordedRequest::Kind::Probe).empty());
}

TEST_F(UploadTest, IconIsOneFullQualityPartAndAnEmptyListSendsTheFieldsAlone)
{
    answerOk("upload_case");
    auto icon = uploadPicture(6, 6);
    Outcome outcome;
    HTTP::postIcon(body("upload_case"), icon, [&](const Fnd::Json&) { ++outcome.successes; }, [&](const HTTPError&) { ++outcome.failures; });
    Outcome empty;
    uploadImages(empty, {});
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(empty.successes, 1);

    auto sent = actionRequests("upload_case");
    ASSERT_EQ(sent.size(), 2u);
    // Both requests are under way together and may be recorded in either order, so they are told
    // apart by whether they carry files.
    const auto& iconRequest = sent[0].files.empty() ? sent[1] : sent[0];
    const auto& fieldsOnly = sent[0].files.empty() ? sent[0] : sent[1];
    ASSERT_EQ(iconRequest.files.size(), 1u);
    EXPECT_EQ(iconRequest.files[0].name, "upload_user_icon");
    EXPECT_EQ(iconRequest.files[0].fileName, "upload_user_icon.jpg");
    EXPECT_EQ(iconRequest.files[0].bytes, uploadJpeg(icon, 1.0));
    // Shows that the two qualities give different bytes for this picture. Without that, the match
    // at 1.0 above would prove little.
    EXPECT_NE(iconRequest.files[0].bytes, uploadJpeg(icon, 0.75));
    EXPECT_TRUE(fieldsOnly.files.empty());
    EXPECT_TRUE(fieldsOnly.decoded.has_value());
}

TEST_F(UploadTest, FailureReachesOnlyTheFailureBlock)
{
    answerOk("upload_case");
    // The fault has no end, so a repeat on the API host would fail as well. No probe and no toast
    // follow, unlike after a failed post.
    server.setFault({ FaultKind::ServerError, Hosts::api, "", "", -1 });
    Outcome outcome;
    uploadImages(outcome, { uploadPicture(2, 2) });
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.calls(), 1);
    EXPECT_EQ(outcome.error->reason, HTTPError::Reason::Status);
    EXPECT_EQ(outcome.error->status, 500);
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(requestsOf(RecordedRequest::Kind::Probe).empty());
}

TEST_F(UploadTest, SlowRepliesAreReportedWithTheirCappedTime)
{
    // Seconds the reply is held on the virtual clock -> the reported response_time.
    struct Case {
        double heldFor;
        std::optional<std::string> reported;
    };
    // The limit itself is not slow: 3.0 seconds gives no report, while 4.0 is reported as "4000",
    // in milliseconds.
    const std::vector<Case> cases { { 2.5, std::nullopt }, { 3.0, std::nullopt }, { 4.0, "4000" }, { 9.5, "9500" } };
    answerOk("report_case");
    for (const auto& item : cases) {
        SCOPED_TRACE(item.heldFor);
        server.clearRequests();
        // The hold is tied to this action, so the report that follows is not held up.
        server.setFault({ FaultKind::Hold, Hosts::api, "", "report_case", 1 });
        Outcome outcome;
        Fnd::Json request = body("report_case");
        post(outcome, request);
        // The clock moves while the reply is held and the release comes after it. The other order
        // would let the reply arrive before the time had passed.
        expireHeld(1, item.heldFor);
        server.releaseHeld();
        ASSERT_TRUE(loop().runUntilIdle());
        ASSERT_EQ(outcome.successes, 1);

        auto reports = actionRequests("monitor_slow_response");
        if (!item.reported) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        const auto& report = reports[0];
        EXPECT_EQ(report.host, Hosts::api);
        EXPECT_EQ(report.urlQuery, "api_version=40");
        EXPECT_TRUE(report.decoded->keyFromEarlierRequest) << "a report has no aeskey_token";
        EXPECT_EQ(report.decoded->value("response_time"), *item.reported);
        // The field carries the whole request text that was posted, not just the action's name.
        EXPECT_EQ(report.decoded->value("api_name"), HTTP::splitRequestText(request).second);
        // Nobody is logged in, so the uid is present with the value "0".
        EXPECT_EQ(report.decoded->value("uid"), "0") << "reports carry the user fields";
    }
}

TEST_F(UploadTest, SlowFailOverIsReportedToTheBackupEndpointCappedAtTenSeconds)
{
    answerOk("report_case");
    // The API host refuses outright, three probes get no reply in time, and the action's own reply
    // from the third backup domain is held once.
    server.setFault({ FaultKind::Refuse, Hosts::api, "", "", -1 });
    server.setFault({ FaultKind::Hold, "", Hosts::probePath, "", 3 });
    server.setFault({ FaultKind::Hold, Hosts::backup(3), Hosts::apiPath, "report_case", 1 });
    Outcome outcome;
    post(outcome, body("report_case"));
    // Replies that have timed out still count as held, so the number waited for rises by one with
    // each round. The fourth is the action itself.
    for (std::size_t held = 1; held <= 3; ++held)
        expireHeld(held, HTTP::failoverTimeout);
    expireHeld(4, 2.5);
    server.releaseHeld();
    ASSERT_TRUE(loop().runUntilIdle());
    ASSERT_EQ(outcome.successes, 1);

    auto reports = actionRequests("monitor_slow_response");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].host, Hosts::backup(3));
    EXPECT_FALSE(reports[0].tls);
    EXPECT_EQ(reports[0].urlQuery, "");
    // The time covers the whole fail-over, three timeouts and the last 2.5 seconds, and is cut to
    // 10000 milliseconds.
    EXPECT_EQ(reports[0].decoded->value("response_time"), "10000");
}

TEST_F(UploadTest, ClickStatisticsGoToTheStatisticsHostWithoutUserFields)
{
    answerOk("upload_case");
    Outcome first;
    // An ordinary request goes first and is allowed to finish, because the click report brings no
    // key token. The server opens it with the key it learned from this one.
    post(first, body("upload_case"));
    ASSERT_TRUE(loop().runUntilIdle());
    HTTP::staticsPost(3, 14, -15);
    ASSERT_TRUE(loop().runUntilIdle());

    auto reports = actionRequests("click_track");
    ASSERT_EQ(reports.size(), 1u) << (requests().empty() ? "" : requests().back().error);
    EXPECT_EQ(reports[0].host, Hosts::stats);
    EXPECT_EQ(reports[0].path, Hosts::statsPath);
    // The three numbers are joined with underscores and the minus sign is kept, so 3, 14 and -15
    // become "3_14_-15".
    EXPECT_EQ(reports[0].decoded->value("bp"), "3_14_-15");
    EXPECT_FALSE(reports[0].decoded->has("uid"));
    EXPECT_TRUE(reports[0].decoded->keyFromEarlierRequest);
}

}
