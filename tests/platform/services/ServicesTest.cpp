#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Image.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/services/AnalyticsStandIn.h"
#include "platform/services/AttributionStandIn.h"
#include "platform/services/BusyIndicatorStandIn.h"
#include "platform/services/CountDownManager.h"
#include "platform/services/MarketingAnalyticsStandIn.h"
#include "platform/services/PasteboardStandIn.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/services/PushClientDelegate.h"
#include "platform/services/PushStandIn.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/ShareSheetStandIn.h"
#include "platform/services/WeChatStandIn.h"
#include "platform/ui/Window.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

class ServicesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so the environment is new each time as
    // well; the exact call counts below depend on records that start empty.
    TestSupport::TestEnvironment m_environment;
    Fnd::RunLoop& loop() { return Fnd::RunLoop::main(); }
};

// Each call makes a separate image, so comparing pointers later tells which one came back.
std::shared_ptr<const Gfx::Image> servicesTestImage(int width)
{
    return Gfx::Image::make(Gfx::Bitmap(width, 2));
}

TEST_F(ServicesTest, LaunchRegistrationsAreRecordedInOrderWithTheirArguments)
{
    Svc::WeChatClient::shared().registerApp("wx-app");
    Svc::PushClient::shared().startSdk("push-id", "push-key", "push-secret", {});
    Svc::AnalyticsClient::shared().start("usage-key", "dd0013519");
    Svc::MarketingAnalyticsClient::shared().configure();
    Svc::AnalyticsClient::shared().setLogEnabled(false);
    Svc::AttributionClient::shared().setLogLevel(Svc::AttributionClient::LogLevel::Trace);
    Svc::AttributionClient::shared().start("guid-1");
    Svc::AttributionClient::shared().registrationComplete("registration Complete");

    std::vector<std::string> expected { "WeChat.registerApp", "Push.startSdk", "Analytics.start", "MarketingAnalytics.configure",
        "Analytics.setLogEnabled", "Attribution.setLogLevel", "Attribution.start", "Attribution.registrationComplete" };
    // The services write to one common log, so it also proves the order between them; lastCall
    // then gives the arguments of a single service's latest call.
    EXPECT_EQ(Svc::ServiceLog::shared().summary(), expected);

    auto push = Svc::PushStandIn::shared().lastCall("startSdk").arguments;
    EXPECT_EQ(push["appId"].text(), "push-id");
    EXPECT_EQ(push["appKey"].text(), "push-key");
    EXPECT_EQ(push["appSecret"].text(), "push-secret");
    auto usage = Svc::AnalyticsStandIn::shared().lastCall("start").arguments;
    // Compares the whole object, so an extra argument would fail as well as a wrong one.
    EXPECT_EQ(usage, Fnd::Json::object({ { "appKey", "usage-key" }, { "channelId", "dd0013519" } }));
    EXPECT_FALSE(Svc::AnalyticsStandIn::shared().lastCall("setLogEnabled").arguments["enabled"].boolValue());
    EXPECT_EQ(Svc::AttributionStandIn::shared().lastCall("setLogLevel").arguments["level"].text(), "trace");
    EXPECT_EQ(Svc::AttributionStandIn::shared().lastCall("registrationComplete").arguments["eventName"].text(), "registration Complete");
}

TEST_F(ServicesTest, TheLogKeepsTheMostRecentCallsAndLetsTheOldestGo)
{
    auto& log = Svc::ServiceLog::shared();
    auto& busy = Svc::BusyIndicatorStandIn::shared();
    const auto kept = Svc::ServiceLog::keptRecords;
    // A long session's worth of calls: what is kept stays small.
    const std::size_t made = 2000;
    for (std::size_t i = 0; i < made; ++i)
        log.append({ "Test", "call" + std::to_string(i), Fnd::Json::object() });
    busy.show();
    busy.dismiss();

    ASSERT_EQ(log.records().size(), kept);
    // Also makes sure that the 2000 calls above really overflow the log; with a larger limit
    // nothing would be dropped.
    EXPECT_LE(kept, 1000u);
    // In all 2002 calls were made, the two of the busy indicator included. If 500 were kept, the
    // oldest left would be call1502, and call1502 to call1999 plus those two make up the 500.
    EXPECT_EQ(log.records().front().name, "call" + std::to_string(made + 2 - kept));
    EXPECT_EQ(log.summary().back(), "BusyIndicator.dismiss");
    EXPECT_EQ(busy.showCount(), 1);
    // The busy indicator's show and dismiss take two of the kept places.
    EXPECT_EQ(log.records("Test").size(), kept - 2);
    EXPECT_EQ(log.records("Test").back().name, "call" + std::to_string(made - 1));
}

// The busy indicator comes and goes with most requests: its calls are logged with --verbose
// only; the other outside clients' calls always.
TEST_F(ServicesTest, BusyIndicatorCallsAreDebugLinesAndOtherCallsInfoLines)
{
    for (auto debug : { TestSupport::LogCapture::Debug::off, TestSupport::LogCapture::Debug::on }) {
        // Created inside the loop, so each pass captures its own lines under its own debug
        // setting.
        TestSupport::LogCapture log(debug);
        Svc::BusyIndicatorStandIn::shared().show();
        Svc::BusyIndicatorStandIn::shared().dismiss();
        Svc::WeChatClient::shared().registerApp("wx-app");
        bool verbose = debug == TestSupport::LogCapture::Debug::on;
        std::vector<std::string> expected { "WeChat: registerApp" };
        if (verbose)
            expected = { "BusyIndicator: show", "BusyIndicator: dismiss", "WeChat: registerApp" };
        EXPECT_EQ(log.lines(), expected);
    }
}

TEST_F(ServicesTest, AlipayPayIsAnsweredOnALaterTurnPerOutcome)
{
    struct Case {
        const char* label;
        Svc::Outcome outcome;
        const char* status;
        const char* memo;
    };
    // A failure passes on its own code and text, 6002 and "network" here. Code 0 counts as no code
    // given and falls back to 4000.
    const Case cases[] = {
        { "success", Svc::Outcome::success(), "9000", "" },
        { "cancel", Svc::Outcome::cancel(), "6001", "" },
        { "failure with code", Svc::Outcome::failure(6002, "network"), "6002", "network" },
        { "failure without code", Svc::Outcome::failure(0), "4000", "" },
    };
    auto& alipay = Svc::AlipayStandIn::shared();
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        alipay.setOutcome("payOrder", c.outcome);
        // Empty until the callback runs and created anew for each case, so an earlier answer
        // cannot pass for the current one.
        std::optional<Fnd::Json> result;
        Svc::AlipayClient::shared().payOrder("order=1", "zentho1", [&](const Fnd::Json& value) { result = value; });
        EXPECT_FALSE(result) << "answered inside the call";
        loop().runUntilIdle();
        ASSERT_TRUE(result);
        EXPECT_EQ((*result)["resultStatus"].text(), c.status);
        EXPECT_EQ((*result)["memo"].text(), c.memo);
    }
    auto call = alipay.lastCall("payOrder");
    EXPECT_EQ(call.arguments["orderString"].text(), "order=1");
    EXPECT_EQ(call.arguments["fromScheme"].text(), "zentho1");
    EXPECT_EQ(alipay.callCount("payOrder"), 4);
}

TEST_F(ServicesTest, LaterAnswerWaitsForTheVirtualClock)
{
    // Set without a call name, so the outcome is not tied to payOrder as it is in the test above.
    Svc::AlipayStandIn::shared().setOutcome(Svc::Outcome::success().later(5));
    int answers = 0;
    Svc::AlipayClient::shared().payOrder("o", "s", [&](const Fnd::Json&) { ++answers; });
    // Running until idle does not move the clock, so the answer stays pending. It is due at 5
    // seconds: 4.9 is too early, and the last 0.1 reaches it.
    loop().runUntilIdle();
    loop().advance(4.9);
    EXPECT_EQ(answers, 0);
    loop().advance(0.1);
    EXPECT_EQ(answers, 1);
}

TEST_F(ServicesTest, AnswererChoosesOnceEvenWhenItRepliesTwice)
{
    auto& alipay = Svc::AlipayStandIn::shared();
    Svc::ServiceStandIn::Reply pending;
    std::string asked;
    // An answerer takes the place of a fixed outcome: it receives the recorded call and a reply
    // function. Storing that function lets the test answer when it chooses.
    alipay.setAnswerer([&](const Svc::CallRecord& request, Svc::ServiceStandIn::Reply reply) {
        asked = request.arguments["orderString"].text();
        pending = std::move(reply);
    });
    // A list and not a single value, so that a second delivery would be noticed.
    std::vector<std::string> statuses;
    alipay.payOrder("order-7", "s", [&](const Fnd::Json& result) { statuses.push_back(result["resultStatus"].text()); });
    loop().runUntilIdle();
    EXPECT_EQ(asked, "order-7");
    EXPECT_TRUE(statuses.empty());

    // The first reply wins: cancel gives 6001, and the success after it is dropped. Even the
    // winning reply reaches the callback only on the next run of the loop.
    pending(Svc::Outcome::cancel());
    pending(Svc::Outcome::success());
    EXPECT_TRUE(statuses.empty()) << "delivered inside the reply";
    loop().runUntilIdle();
    EXPECT_EQ(statuses, std::vector<std::string> { "6001" });

    // Removes the answerer, so the next payment is answered without a reply from the test and gets
    // the default, a success with 9000.
    alipay.resetAnswers();
    alipay.payOrder("order-8", "s", [&](const Fnd::Json& result) { statuses.push_back(result["resultStatus"].text()); });
    loop().runUntilIdle();
    EXPECT_EQ(statuses.back(), "9000");
}

TEST_F(ServicesTest, AlipayTakesOverOnlyItsOwnWebAddresses)
{
    auto& alipay = Svc::AlipayStandIn::shared();
    alipay.setOutcome(Svc::Outcome::success(Fnd::Json::object({ { "returnUrl", "https://shop.example/back" } })));
    std::optional<Fnd::Json> result;
    // This host ends in "alipay.com" without being a subdomain of it, so a plain suffix comparison
    // would wrongly take it over.
    EXPECT_FALSE(alipay.payInterceptorWithUrl("https://notalipay.com/pay", "s", [&](const Fnd::Json& v) { result = v; }));
    EXPECT_TRUE(alipay.payInterceptorWithUrl("https://mclient.alipay.com/pay?x=1", "s", [&](const Fnd::Json& v) { result = v; }));
    loop().runUntilIdle();
    ASSERT_TRUE(result);
    // For a web address the status comes under resultCode, not under resultStatus as it does for
    // payOrder; returnUrl is taken from the outcome's payload.
    EXPECT_EQ((*result)["resultCode"].text(), "9000");
    EXPECT_EQ((*result)["isProcessUrlPay"].text(), "1");
    EXPECT_EQ((*result)["returnUrl"].text(), "https://shop.example/back");
}

// Hands WeChat URLs to the WeChat client, as the client's application delegate does.
class WeChatForwardingDelegate : public Fnd::ApplicationDelegate, public Svc::WeChatResponder {
public:
    // Passes itself as the responder, so the response comes back to onResp on the same object, and
    // the client's verdict becomes the application's answer.
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str&, const Fnd::Json&) override
    {
        return Svc::WeChatClient::shared().handleOpenURL(url, this);
    }
    void onResp(const Svc::WeChatResponse& response) override { responses.push_back(response); }
    std::vector<Svc::WeChatResponse> responses;
};

TEST_F(ServicesTest, WeChatShareResultReturnsThroughTheApplicationURL)
{
    auto delegate = std::make_shared<WeChatForwardingDelegate>();
    Fnd::Application::shared().setDelegate(delegate);
    auto& wechat = Svc::WeChatStandIn::shared();
    wechat.registerApp("wx5d02c7e18b36af4e");

    struct Case {
        Svc::Outcome outcome;
        int errCode;
    };
    const Case cases[] = { { Svc::Outcome::success(), 0 }, { Svc::Outcome::cancel(), -2 }, { Svc::Outcome::failure(-3, "denied"), -3 } };
    for (auto& c : cases) {
        wechat.setOutcome("sendShare", c.outcome);
        // Cleared at the start of a case and not at its end, so the last case's response is still
        // there for the checks after the loop.
        delegate->responses.clear();
        EXPECT_TRUE(wechat.sendShare({ Svc::WeChatShareRequest::Scene::Timeline, "t", "d", "https://x/", servicesTestImage(2) }));
        EXPECT_TRUE(delegate->responses.empty());
        loop().runUntilIdle();
        ASSERT_EQ(delegate->responses.size(), 1u);
        EXPECT_EQ(delegate->responses[0].type, Svc::WeChatResponse::Type::Share);
        EXPECT_EQ(delegate->responses[0].errCode, c.errCode);
    }
    EXPECT_EQ(delegate->responses[0].errStr, "denied");
    EXPECT_EQ(wechat.lastCall("sendShare").arguments["scene"].text(), "timeline");
    // rfind with position 0 tries only the start of the string, so a result of 0 means the address
    // begins with this text; what follows the error code is left open.
    EXPECT_EQ(wechat.lastCall("handleOpenURL").arguments["url"].text().rfind("wx5d02c7e18b36af4e://share?errCode=-3", 0), 0u);

    // A pay result takes the same route without a payment call before it. It becomes the second
    // entry because the last share response is still in the list.
    wechat.returnPayResult(Svc::Outcome::success());
    loop().runUntilIdle();
    ASSERT_EQ(delegate->responses.size(), 2u);
    EXPECT_EQ(delegate->responses[1].type, Svc::WeChatResponse::Type::Pay);
    EXPECT_EQ(delegate->responses[1].errCode, 0);

    // Another app's URL is not WeChat's.
    EXPECT_FALSE(wechat.handleOpenURL("tencent1://response_from_qq?error=0", delegate.get()));
    Fnd::Application::shared().setDelegate(nullptr);
}

TEST_F(ServicesTest, ShareSheetEndsPerOutcomeAndThePasteboardKeepsTheText)
{
    auto& sheet = Svc::ShareSheetStandIn::shared();
    std::vector<Svc::ShareSheetResult> results;
    // Sets the outcome, presents the same items and runs the loop until idle, so each use adds one
    // result and the three can be checked by index.
    auto present = [&](Svc::Outcome outcome) {
        sheet.setOutcome(outcome);
        sheet.present({ Fnd::Str("text"), servicesTestImage(1), Fnd::Str("https://x/") }, { "print", "airdrop" },
            [&](const Svc::ShareSheetResult& result) { results.push_back(result); });
        loop().runUntilIdle();
    };
    present(Svc::Outcome::success(Fnd::Json::object({ { "activityType", "wechat" } })));
    present(Svc::Outcome::cancel());
    present(Svc::Outcome::failure(1, "no network"));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].completed);
    EXPECT_EQ(results[0].activityType, "wechat");
    EXPECT_FALSE(results[1].completed);
    // A cancelled sheet leaves both the activity and the error nil; only the failure carries a
    // text, and only the success names an activity.
    EXPECT_TRUE(results[1].activityType.isNil());
    EXPECT_TRUE(results[1].error.isNil());
    EXPECT_FALSE(results[2].completed);
    EXPECT_EQ(results[2].error, "no network");
    auto args = sheet.lastCall("present").arguments;
    EXPECT_EQ(args["excludedActivityTypes"], Fnd::Json::array({ "print", "airdrop" }));
    EXPECT_TRUE(args["hasImage"].boolValue());

    auto& board = Svc::Pasteboard::general();
    // Still nil after three presentations, one of them completed: the sheet itself puts nothing on
    // the pasteboard.
    EXPECT_TRUE(board.string().isNil());
    board.setString(Fnd::Str("texthttps://x/"));
    EXPECT_EQ(board.string(), "texthttps://x/");
    EXPECT_EQ(Svc::PasteboardStandIn::shared().callCount("setString"), 1);
}

TEST_F(ServicesTest, PhotoPickerReturnsTheChosenImagesWithinItsLimits)
{
    auto& picker = Svc::PhotoPickerStandIn::shared();
    std::vector<Svc::PhotoAsset> library;
    for (int i = 1; i <= 4; ++i)
        library.push_back({ "a" + std::to_string(i), servicesTestImage(i), false });
    // The last field marks a video. It stands behind the four photos, so the newest entry of the
    // library is not a photo, which matters for the default choice below.
    library.push_back({ "v5", servicesTestImage(5), true });
    picker.setLibrary(library);

    struct Case {
        const char* label;
        std::vector<std::string> choice;
        std::vector<std::string> preselected;
        int maxCount;
        bool videos;
        std::vector<std::string> expected;
    };
    // A choice keeps its own order, not the library's, and is cut off at the maximum. Without a
    // choice the result is the preselected a1 followed by a4: v5 is newer but is passed over
    // because videos are not allowed.
    const Case cases[] = {
        { "choice in order", { "a3", "a1" }, {}, 9, false, { "a3", "a1" } },
        { "capped at the maximum", { "a1", "a2", "a3" }, {}, 2, false, { "a1", "a2" } },
        { "video refused, unknown skipped", { "v5", "zz", "a2" }, {}, 9, false, { "a2" } },
        { "video allowed", { "v5" }, {}, 9, true, { "v5" } },
        { "default: preselected plus newest photo", {}, { "a1" }, 9, false, { "a1", "a4" } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        picker.setChoice(c.choice);
        Svc::PhotoPickerOptions options;
        options.maxImagesCount = c.maxCount;
        options.allowPickingVideo = c.videos;
        options.selectedAssets = c.preselected;
        std::optional<Svc::PhotoPickResult> picked;
        picker.present(options, [&](const Svc::PhotoPickResult& result) { picked = result; }, nullptr);
        loop().runUntilIdle();
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked->assets, c.expected);
        ASSERT_EQ(picked->photos.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(picked->photos[i], picker.library()[c.expected[i][1] - '1'].image);
    }

    picker.setOutcome(Svc::Outcome::cancel());
    bool cancelled = false;
    // Cancelling uses the second callback alone; the first one fails the test if it runs at all.
    picker.present({}, [&](const Svc::PhotoPickResult&) { ADD_FAILURE() << "finished on cancel"; }, [&] { cancelled = true; });
    loop().runUntilIdle();
    EXPECT_TRUE(cancelled);
}

TEST_F(ServicesTest, PhotoPickerSavesToTheLibraryAndListsItNewestLast)
{
    auto& picker = Svc::PhotoPickerStandIn::shared();
    picker.setLibrary({ { "a1", servicesTestImage(1), false } });
    auto photo = servicesTestImage(3);
    // Starts with a text so that nil afterwards proves two things: the callback ran, and it
    // reported no error.
    Fnd::Str error("unset");
    picker.savePhoto(photo, [&](const Fnd::Str& e) { error = e; });
    loop().runUntilIdle();
    EXPECT_TRUE(error.isNil());
    std::vector<Svc::PhotoAsset> listed;
    picker.cameraRollAssets(false, [&](const std::vector<Svc::PhotoAsset>& assets) { listed = assets; });
    loop().runUntilIdle();
    ASSERT_EQ(listed.size(), 2u);
    // The photo saved last stands at the front of the listing, ahead of a1, which was in the
    // library before.
    EXPECT_EQ(listed.front().image, photo);

    // Tied to savePhoto by name. The failed save reports its text and must leave the library at
    // two entries.
    picker.setOutcome("savePhoto", Svc::Outcome::failure(1, "disk full"));
    picker.savePhoto(photo, [&](const Fnd::Str& e) { error = e; });
    loop().runUntilIdle();
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(picker.library().size(), 2u);
}

TEST_F(ServicesTest, BusyIndicatorShowsOnePanelInTheKeyWindow)
{
    auto window = UI::Window::make();
    window->makeKeyAndVisible();
    auto& hud = Svc::BusyIndicatorStandIn::shared();
    // Counts the window's direct subviews that carry the indicator's identifier; each comparison
    // adds 0 or 1.
    auto panels = [&] {
        int count = 0;
        for (auto& view : window->subviews())
            count += view->accessibilityIdentifier() == Svc::BusyIndicatorStandIn::viewIdentifier;
        return count;
    };

    Svc::BusyIndicator::shared().show();
    // A second show changes the text of the panel already up and does not add another.
    Svc::BusyIndicator::shared().show(Fnd::Str("加载中"));
    EXPECT_TRUE(hud.isVisible());
    EXPECT_EQ(panels(), 1);
    ASSERT_TRUE(hud.view());
    EXPECT_EQ(hud.view()->window(), window.get());
    EXPECT_EQ(hud.text(), "加载中");

    Svc::BusyIndicator::shared().dismiss();
    // Shows are not nested: the first dismiss already took the panel down after two shows. This
    // one finds nothing to hide but is still recorded, with wasVisible false.
    Svc::BusyIndicator::shared().dismiss();
    EXPECT_FALSE(hud.isVisible());
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(hud.showCount(), 2);
    EXPECT_EQ(hud.dismissCount(), 2);
    EXPECT_FALSE(hud.lastCall("dismiss").arguments["wasVisible"].boolValue());
}

TEST_F(ServicesTest, BusyIndicatorWithoutAWindowOnlyRecords)
{
    auto& hud = Svc::BusyIndicatorStandIn::shared();
    hud.show();
    // Visibility follows show and dismiss, not the panel: without a window there is no view, yet
    // the indicator counts as visible.
    EXPECT_TRUE(hud.isVisible());
    EXPECT_FALSE(hud.view());
    hud.dismiss();
    EXPECT_FALSE(hud.isVisible());
}

class RecordingPushDelegate : public Svc::PushClientDelegate {
public:
    void pushClientDidRegisterClient(const std::string& clientId) override { clientIds.push_back(clientId); }
    // Flattens a delivery into one row of strings, with the offline flag as a word, so that a test
    // can compare all its parts at once.
    void pushClientDidReceivePayloadData(const std::string& payload, const std::string& taskId, const std::string& msgId, bool offLine,
        const std::string& appId) override
    {
        payloads.push_back({ payload, taskId, msgId, offLine ? "offline" : "online", appId });
    }
    void pushClientDidOccurError(int code, const std::string&) override { errors.push_back(code); }
    std::vector<std::string> clientIds;
    std::vector<std::vector<std::string>> payloads;
    std::vector<int> errors;
};

TEST_F(ServicesTest, PushClientRegistersAClientIdAndDeliversPayloads)
{
    auto delegate = std::make_shared<RecordingPushDelegate>();
    auto& push = Svc::PushStandIn::shared();
    push.setAssignedClientId("cid-42");
    // Sent before startSdk has supplied a delegate. It is dropped and not queued, since it is
    // still absent once the start has been answered.
    push.deliverPayload(Fnd::Json::object({ { "message_type", 1 } }), "t0", "m0");
    push.startSdk("app", "key", "secret", delegate);
    EXPECT_TRUE(delegate->clientIds.empty());
    loop().runUntilIdle();
    EXPECT_EQ(delegate->clientIds, std::vector<std::string> { "cid-42" });
    EXPECT_EQ(push.clientId(), "cid-42");
    EXPECT_TRUE(delegate->payloads.empty()) << "a payload before start must not arrive";

    // The last two arguments are the offline flag and a delay of 2 seconds, so the first advance
    // brings nothing and the second one delivers.
    push.deliverPayload(Fnd::Json::object({ { "message_type", "3" } }), "task-1", "msg-1", true, 2);
    loop().advance(1);
    EXPECT_TRUE(delegate->payloads.empty());
    loop().advance(1);
    ASSERT_EQ(delegate->payloads.size(), 1u);
    // The payload arrives as JSON text, and the app id is the one given to startSdk.
    EXPECT_EQ(delegate->payloads[0], (std::vector<std::string> { "{\"message_type\":\"3\"}", "task-1", "msg-1", "offline", "app" }));

    EXPECT_TRUE(push.sendFeedbackMessage(90001, "task-1", "msg-1"));
    EXPECT_EQ(push.lastCall("sendFeedbackMessage").arguments,
        Fnd::Json::object({ { "actionId", 90001 }, { "taskId", "task-1" }, { "msgId", "msg-1" } }));
    push.setBadge(3);
    EXPECT_EQ(push.badge(), 3);
    push.resetBadge();
    EXPECT_EQ(push.badge(), 0);

    // A start that fails reports its code through the error callback, on a later turn like the
    // client id.
    push.setOutcome("startSdk", Svc::Outcome::failure(20001, "bad key"));
    push.startSdk("app", "key", "wrong", delegate);
    loop().runUntilIdle();
    EXPECT_EQ(delegate->errors, std::vector<int> { 20001 });
}

// The shared ticker counts seconds on the clock, also while the loop tracks a finger; start is
// idempotent, reload restarts the count, stop halts it.
TEST_F(ServicesTest, CountDownManagerTicksOncePerSecondUntilStopped)
{
    auto& ticker = Svc::CountDownManager::shared();
    int ticks = 0;
    auto token = Fnd::NotificationCenter::defaultCenter().addObserver(Svc::CountDownManager::tickNotification, nullptr,
        [&](const Fnd::Notification&) { ++ticks; });
    ticker.start();
    ticker.start();
    // Ticks fall on full seconds, so 3.5 seconds give 3. If the second start had added another
    // timer, there would be 6.
    loop().advance(3.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(ticker.elapsedSeconds(), 3);
    // Only the ticker's own count starts over. The test's count goes on, so the single tick that
    // follows gives elapsedSeconds 1 but ticks 4.
    ticker.reload();
    loop().enterTracking();
    loop().advance(1);
    loop().leaveTracking();
    EXPECT_EQ(ticker.elapsedSeconds(), 1);
    // Stopping keeps the count: elapsedSeconds still reads 1 after five more seconds.
    ticker.stop();
    EXPECT_FALSE(ticker.isRunning());
    loop().advance(5);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(ticker.elapsedSeconds(), 1);
    // The observer refers to the local variable ticks, so it has to be removed before the test
    // returns.
    Fnd::NotificationCenter::defaultCenter().removeObserver(token);
}

}
