/*
 * Checks what the app delegate and its shell do at startup and when the system calls them:
 * choosing the device id and endpoint, incoming URLs, WeChat responses, push payloads and
 * notification setup. Most results are read back from where the code leaves them, in the user
 * defaults, TempData, the keychain, the message database or posted notifications, which PostLog
 * records. The second fixture runs the poll for signed packages against a sandbox server; there
 * the run loop's clock moves by hand while the transfers take real time.
 */
#include "api/legacy/EncDec.h"
#include "api/request/ApiFunc.h"
#include "api/request/GIKeychain.h"
#include "api/store/DBHelper.h"
#include "api/store/DBResultSet.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "shell/AppDelegateShell.h"
#include "kernel/startup/TempData.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushStandIn.h"
#include "platform/services/WeChatStandIn.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealWait.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace AppDelegateStartupTests {

// Records every post of the names it watches, in order.
struct PostLog {
    // Each observer captures this, so a PostLog must stay where it was built while its observers
    // are registered; copying or moving one would leave them writing to the old object.
    explicit PostLog(std::vector<std::string> names)
    {
        auto& center = Fnd::NotificationCenter::defaultCenter();
        for (auto& name : names)
            tokens.push_back(center.addObserver(name, nullptr, [this](const Fnd::Notification& note) { posts.push_back(note); }));
    }
    std::vector<Fnd::NotificationCenter::Token> tokens;
    // Kept in order of arrival across all watched names. Tests clear it between steps, so that the
    // counts apply to one step only.
    std::vector<Fnd::Notification> posts;
};

class StartupBasics : public testing::Test {
protected:
    // The shell's part of the delegate is installed, as at launch.
    StartupBasics() { shell(); }

    AppDelegate& app() { return AppDelegate::shared(); }
    AppDelegateShell& shell() { return environment.env().get<AppDelegateShell>(); }
    Fnd::UserDefaults& defaults() { return environment.env().get<Fnd::UserDefaults>(); }
    Fnd::DeviceProfile& device() { return environment.env().get<Fnd::DeviceProfile>(); }

    // As a member it is complete before the constructor's body runs, which is what lets that body
    // look up the shell in it.
    TestSupport::TestEnvironment environment;
};

TEST_F(StartupBasics, DeviceIdPrefersAdvertisingThenVendorThenSaltedDigest)
{
    const std::string advertising = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
    const std::string vendor = "A1B2C3D4-0000-4000-8000-00000000E5F6";
    // Salt, device name and system version get fixed values, since all three go into the digest
    // that the test computes again below.
    environment.env().get<Fnd::Config>().set("deviceId.salt", "pepper?");
    device().setDeviceName("Test Phone");
    device().setSystemVersion("16.1");

    struct Case {
        const char* name;
        std::string advertising;
        std::string vendor;
        std::string expected; // "" for the digest
    };
    // The order of preference is followed by taking away one identifier at a time. An all-zero
    // advertising id counts as none, and an empty vendor id then leaves the digest as the last
    // resort.
    const Case cases[] = {
        { "advertising id kept with hyphens", advertising, vendor, advertising },
        { "all-zero advertising id falls to the vendor id", Fnd::DeviceProfile::zeroIdentifier, vendor, vendor },
        { "neither usable gives the digest", Fnd::DeviceProfile::zeroIdentifier, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // makeDeviceId keeps an id that is already stored, so without this the later rows would
        // only see the id of the first one.
        defaults().removeObjectForKey(AppDelegateShell::userFirstTimeKey);
        device().setTrackingAuthorization(Fnd::TrackingAuthorization::Authorized);
        device().setAdvertisingIdentifier(c.advertising);
        device().setVendorIdentifier(c.vendor);
        shell().makeDeviceId();
        std::string stored = defaults().stringForKey(AppDelegateShell::userFirstTimeKey).utf8();
        if (!c.expected.empty()) {
            EXPECT_EQ(stored, c.expected);
            continue;
        }
        // Rebuilds the seed: the time in whole seconds, the value of gettgid(), the device name
        // and the system version, joined with nothing between them. The clock must still show the
        // same second as when makeDeviceId ran, or the digests differ.
        std::string seed = Fnd::format("%d%@%@%@", static_cast<int>(ToolClass::getCurrentTime()), ApiFunc::gettgid(),
            "Test Phone", "16.1");
        EXPECT_EQ(stored, EncDec::md5(seed + "pepper?"));
        // An MD5 digest is 16 bytes, written as 32 hexadecimal digits.
        EXPECT_EQ(stored.size(), 32u);
    }

    // Written once: a later start keeps it whatever the identifiers say; "(null)" is missing.
    defaults().setString(AppDelegateShell::userFirstTimeKey, "kept");
    // A usable advertising id is now on offer, so "kept" can only survive because the stored value
    // is looked at first.
    device().setAdvertisingIdentifier(advertising);
    shell().makeDeviceId();
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::userFirstTimeKey).utf8(), "kept");
    defaults().setString(AppDelegateShell::userFirstTimeKey, "(null)");
    shell().makeDeviceId();
    // The stored "(null)" was replaced by the usual choice, which takes the advertising id set
    // above.
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::userFirstTimeKey).utf8(), advertising);
}

TEST_F(StartupBasics, EndpointDefaultsAreStoredUnlessAValidOneIsThere)
{
    auto& config = environment.env().get<Fnd::Config>();
    // The configured address and word are the defaults that setupEndpoint falls back on, so they
    // have to be in place before it is called.
    config.set("api.endpoint", "https://api.example-platform.com/index.php/App/index");
    config.set("api.domainWord", "example-platform");

    struct Case {
        const char* name;
        // JSON values and not plain texts, so that a row can also say that nothing is stored.
        Fnd::Json storedURL;
        Fnd::Json storedWord;
        std::string url;
        std::string word;
    };
    const Case cases[] = {
        { "fresh install", Fnd::Json::missing(), Fnd::Json::missing(), "https://api.example-platform.com/index.php/App/index", "example-platform" },
        { "\"(null)\" counts as missing", Fnd::Json("(null)"), Fnd::Json(""), "https://api.example-platform.com/index.php/App/index", "example-platform" },
        { "stored values win", Fnd::Json("https://b2.example.com/x"), Fnd::Json("other"), "https://b2.example.com/x", "other" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scheme is written only together with the default address. Left alone, the "https" of
        // the second row would still be there in the third, which expects none.
        defaults().removeObjectForKey(AppDelegateShell::baseHeadURLKey);
        defaults().setObject(AppDelegateShell::baseURLKey, c.storedURL);
        defaults().setObject(AppDelegateShell::baseCentralURLKey, c.storedWord);
        shell().setupEndpoint();
        // The address and word have to agree in both places: TempData, for the running app, and
        // the defaults, for the next start.
        EXPECT_EQ(TempData::getAppBaseURl().utf8(), c.url);
        EXPECT_EQ(TempData::sharedview().baseCentralURL.utf8(), c.word);
        EXPECT_EQ(defaults().stringForKey(AppDelegateShell::baseURLKey).utf8(), c.url);
        EXPECT_EQ(defaults().stringForKey(AppDelegateShell::baseCentralURLKey).utf8(), c.word);
        // The scheme is stored only when the default is written.
        bool wroteDefault = c.storedURL.isMissing() || c.storedURL.text() == "(null)";
        EXPECT_EQ(defaults().stringForKey(AppDelegateShell::baseHeadURLKey).utf8(), wroteDefault ? "https" : "");
    }
}

TEST_F(StartupBasics, IncomingURLTable)
{
    // Both names go into one log, so a URL that posted the wrong notification in addition to the
    // right one would break the count of one.
    PostLog log({ "PayResult", "sdkToApp" });
    const std::string own = ApiFunc::getAppSchemeUrl();
    struct Case {
        std::string url;
        Fnd::Json userInfo; // Missing: nothing posted
    };
    // A payment return succeeds only when everything after "result=" is exactly "success";
    // "success&x=1" is a failure. A hand-off delivers what follows "sdk/" up to the next "sdk/",
    // so "ab/sdk/cd" gives "ab/". Other URLs of the app's own scheme are passed on whole under
    // "url", while a foreign scheme, or "sdk" without a slash, posts nothing.
    const Case cases[] = {
        { "https://pay.example.com/h5pay/back?result=success", Fnd::Json::object({ { "result", "H5_TRADE_SUCCESS" } }) },
        { "https://pay.example.com/h5pay/back?result=success&x=1", Fnd::Json::object({ { "result", "h5_TRADE_FAIL" } }) },
        { "https://pay.example.com/h5pay/back?result=", Fnd::Json::object({ { "result", "h5_TRADE_FAIL" } }) },
        { "https://pay.example.com/h5pay/back?result=(null)", Fnd::Json::object({ { "result", "h5_TRADE_FAIL" } }) },
        { "https://pay.example.com/h5pay/back", Fnd::Json::missing() },
        { own + "://sdk/eyJ1c2VybmFtZSI6ImEifQ==/game9", Fnd::Json::object({ { "result", "eyJ1c2VybmFtZSI6ImEifQ==/game9" } }) },
        { own + "://sdk/ab/sdk/cd", Fnd::Json::object({ { "result", "ab/" } }) },
        { own + "://sdk", Fnd::Json::missing() },
        { own + "://paid?x=1", Fnd::Json::object({ { "result", Fnd::Json::object({ { "url", own + "://paid?x=1" } }) } }) },
        { "someother://anything", Fnd::Json::missing() },
    };
    auto& application = environment.env().get<Fnd::Application>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        log.posts.clear();
        // The answer is true for every row, even when nothing is posted, so it does not tell
        // whether the URL was understood.
        EXPECT_TRUE(app().openURL(application, c.url, Fnd::Str(), Fnd::Json()));
        if (c.userInfo.isMissing()) {
            EXPECT_TRUE(log.posts.empty());
            continue;
        }
        ASSERT_EQ(log.posts.size(), 1u);
        EXPECT_EQ(log.posts[0].userInfo, c.userInfo);
    }
    // Left by the second hand-off row. The three URLs after it carry no hand-off text and must not
    // clear or replace it.
    EXPECT_EQ(TempData::sharedview().sdkStr.utf8(), "ab/");
}

// Incoming URLs reach the log as their scheme and host only: the SDK hand-off's text and the
// codes and tokens of sharing and payment returns stay out of it.
TEST_F(StartupBasics, IncomingURLsLeaveTheirSecretsOutOfTheLog)
{
    const std::string own = ApiFunc::getAppSchemeUrl();
    auto& config = environment.env().get<Fnd::Config>();
    // {"username":"amy","token":"tk-55120"}
    const std::string handOff = "eyJ1c2VybmFtZSI6ImFteSIsInRva2VuIjoidGstNTUxMjAifQ==";
    struct Case {
        std::string url;
        // Pieces that may not occur in any log line. For the hand-off these are the encoded text
        // as well as the token inside it, so logging the decoded form would be noticed too.
        std::vector<std::string> secrets;
        std::string shown;
    };
    const Case cases[] = {
        { own + "://sdk/" + handOff + "/game9", { handOff, "tk-55120", "game9" }, own + "://sdk/***" },
        { config.text("wechat.appId") + "://share?errCode=0&code=071Xq2ab&state=sh-8812", { "071Xq2ab", "sh-8812" },
            config.text("wechat.appId") + "://share/***" },
        { "tencent" + config.text("qq.appId") + "://response_from_qq?source=qq&access_token=qq-4471&openid=OP9",
            { "qq-4471", "OP9" }, "tencent" + config.text("qq.appId") + "://response_from_qq/***" },
        { own + "://paid?order=Z77&token=pay-3390", { "pay-3390", "Z77" }, own + "://paid/***" },
    };
    auto& application = environment.env().get<Fnd::Application>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new capture for each row, with debug lines included, so that a line from an earlier
        // URL cannot satisfy the check of a later one.
        TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
        app().openURL(application, c.url, Fnd::Str(), Fnd::Json());
        // Runs whatever openURL has queued, so that lines logged later than the call itself are
        // captured before the checks.
        Fnd::RunLoop::main().runUntilIdle();
        EXPECT_TRUE(log.contains("url " + c.shown)) << testing::PrintToString(log.lines());
        for (const auto& secret : c.secrets)
            EXPECT_FALSE(log.contains(secret)) << secret << " in " << testing::PrintToString(log.lines());
    }
}

TEST_F(StartupBasics, SdkHandOffLeavesTheSessionToTheHomeTab)
{
    auto current = std::make_shared<UserModel>();
    TempData::setuserdata(current);
    auto& application = environment.env().get<Fnd::Application>();
    // The hand-off text is an encoded user record for another account, which would replace the
    // current user if it were applied right here.
    app().openURL(application, ApiFunc::getAppSchemeUrl() + "://sdk/eyJ1c2VybmFtZSI6Im90aGVyIiwidG9rZW4iOiJ0In0=/g", Fnd::Str(), Fnd::Json());
    // Compares the pointers: the session must still be the very same object, not just one with
    // equal fields.
    EXPECT_EQ(TempData::getuserdata(), current);
}

TEST_F(StartupBasics, UdidReturnIsStoredOnlyInTheFormOfADeviceUdid)
{
    const std::string own = ApiFunc::getAppSchemeUrl();
    auto& application = environment.env().get<Fnd::Application>();
    struct Case {
        std::string udid;
        bool stored;
    };
    // Two forms are accepted: 8 hexadecimal digits, a hyphen and 16 more, or 40 hexadecimal digits
    // in a row. The third row has 39 digits, and the fourth has a Z where a digit belongs.
    const Case cases[] = {
        { "00008030-001A2C3E0E38802E", true },
        { "7f14d92c05e8b3a6f1d07c29e45b8a13c6f20d97", true },
        { "7f14d92c05e8b3a6f1d07c29e45b8a13c6f20d9", false },
        { "0000803Z-001A2C3E0E38802E", false },
        { "<script>", false },
        { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.udid);
        // Without this, the item stored by an accepted row would still be found by the rejected
        // rows that follow.
        GIKeychain::deleteKeychainDataForKey(GIKeychain::udidItemKey);
        // True for rejected values too; whether the udid was taken shows only in the keychain.
        EXPECT_TRUE(app().openURL(application, own + "://udid/" + c.udid, Fnd::Str(), Fnd::Json()));
        Fnd::Json item = GIKeychain::getKeychainDataForKey(GIKeychain::udidItemKey);
        if (c.stored)
            EXPECT_EQ(item, Fnd::Json::object({ { "udid", c.udid } }));
        else
            EXPECT_TRUE(item.isMissing());
    }
}

TEST_F(StartupBasics, WeChatResponses)
{
    PostLog log({ "PayResult", "gameShareSuccess" });
    // The share response itself carries no game. The notification takes its content from this
    // controller data, so it has to be set before onResp.
    TempData::setcontrollerdata(Fnd::Json::object({ { "gameid", "7" } }));
    TempData::setShareTypeData(Fnd::Json::object({ { "type", "1" } }));
    app().onResp({ Svc::WeChatResponse::Type::Share, 0, {} });
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].name, "gameShareSuccess");
    EXPECT_EQ(log.posts[0].userInfo, Fnd::Json::object({ { "gameid", "7" } }));
    EXPECT_TRUE(TempData::sharedview().shareData.isMissing());
    // Both the share data and the controller data are used up by one response, so a later one
    // cannot announce the same game again.
    EXPECT_TRUE(TempData::getcontrollerdata().isMissing());

    log.posts.clear();
    app().onResp({ Svc::WeChatResponse::Type::Pay, -2, {} });
    ASSERT_EQ(log.posts.size(), 1u);
    // The numeric code is passed on as text, so listeners have to compare with "-2" and not with a
    // number.
    EXPECT_EQ(log.posts[0].userInfo, Fnd::Json::object({ { "result", "-2" } }));
}

TEST_F(StartupBasics, PushPayloads)
{
    PostLog log({ "newServiceMessage", "getMessage" });
    // The message table must exist before the first payload arrives, since a type 3 payload is
    // written to it directly.
    DBHelper(environment.env()).inittables();
    auto& push = Svc::PushStandIn::shared();
    shell().startSdkWith("id", "key", "secret");
    // The client id comes through the run loop, so the loop is emptied before the defaults are
    // read.
    Fnd::RunLoop::main().runUntilIdle();
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::clientIdKey).utf8(), push.assignedClientId());

    // Type 3 as text: stored verbatim; a "jump" that is no dictionary leaves the jump fields empty.
    app().pushClientDidReceivePayloadData(
        R"({"message_type":"3","add_time":"1700000000","gameid":55,"mid":"9","title":"标题","msg":"内容 <b>","uid":12,"jump":"x","jump_title":"go"})",
        "t1", "m1", false, "app");
    // The counterpart of the first payload: the type is a number, and "jump" is a real dictionary,
    // so both jump fields are kept.
    app().pushClientDidReceivePayloadData(
        R"({"message_type":3,"add_time":1,"gameid":"g","mid":10,"title":"t","msg":"m","uid":12,"jump":{"page_type":"2","param":"5"},"jump_title":"打开"})",
        "t2", "m2", false, "app");
    {
        // The block closes this database handle before further payloads are delivered.
        DBHelper database(environment.env());
        // Asks for type 3 and uid 12, which both payloads carry.
        DBResultSet rows = database.getTypeMsg(3, 12);
        ASSERT_EQ(rows.count(), 2u);
        // Indexed by message id, so that the checks do not rely on the order in which the query
        // returns the rows.
        std::map<int, const DBRow*> byMid;
        for (const auto& row : rows.rows())
            byMid[row.intForColumn("mid")] = &row;
        ASSERT_TRUE(byMid.count(9) && byMid.count(10));
        const DBRow& first = *byMid[9];
        // The types are swapped on purpose in the first payload: add_time arrives as text and is
        // stored as a number, while gameid arrives as a number and is stored as text.
        EXPECT_EQ(first.intForColumn("logtime"), 1700000000);
        EXPECT_EQ(first.stringForColumn("gameid").utf8(), "55");
        EXPECT_EQ(first.stringForColumn("title").utf8(), "标题");
        EXPECT_EQ(first.stringForColumn("content").utf8(), "内容 <b>");
        EXPECT_EQ(first.intForColumn("uid"), 12);
        EXPECT_EQ(first.stringForColumn("jump").utf8(), "");
        EXPECT_EQ(first.stringForColumn("jump_title").utf8(), "");
        // The jump column holds the dictionary as JSON text. It is parsed before comparing, so the
        // order of the keys and the spacing do not matter.
        EXPECT_EQ(Fnd::Json::parse(byMid[10]->stringForColumn("jump").utf8()), Fnd::Json::object({ { "page_type", "2" }, { "param", "5" } }));
        EXPECT_EQ(byMid[10]->stringForColumn("jump_title").utf8(), "打开");
    }
    // One post for each of the two stored messages.
    ASSERT_EQ(log.posts.size(), 2u);
    EXPECT_EQ(log.posts[0].name, "getMessage");

    log.posts.clear();
    app().pushClientDidReceivePayloadData(R"({"message_type":2})", "t3", "m3", false, "app");
    EXPECT_TRUE(log.posts.empty());
    // A type 2 payload is only noted in the defaults, for whoever reads the flag later; no
    // notification goes out.
    EXPECT_EQ(defaults().stringForKey(AppDelegateShell::messageType2Key).utf8(), "1");
    app().pushClientDidReceivePayloadData(R"({"message_type":1})", "t4", "m4", false, "app");
    app().pushClientDidReceivePayloadData("not json", "t5", "m5", false, "app");
    app().pushClientDidReceivePayloadData(R"({"message_type":7})", "t6", "m6", false, "app");
    // Three payloads but one post: type 1 brings newServiceMessage, while the text that is not
    // JSON and the unknown type 7 bring nothing.
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].name, "newServiceMessage");

    // Every payload is acknowledged with 90001.
    auto feedback = push.calls();
    std::vector<std::string> tasks;
    for (const auto& call : feedback) {
        // The recorded calls also include those made when the SDK was started, so the others are
        // skipped.
        if (call.name != "sendFeedbackMessage")
            continue;
        EXPECT_EQ(call.arguments["actionId"].intValue(), AppDelegateShell::pushFeedbackAction) << call.arguments.dump();
        tasks.push_back(call.arguments["taskId"].text());
    }
    // t5 was not JSON and t6 had an unknown type, yet both are in the list: acknowledging does not
    // depend on whether the payload could be used.
    EXPECT_EQ(tasks, (std::vector<std::string> { "t1", "t2", "t3", "t4", "t5", "t6" }));
}

TEST_F(StartupBasics, DeviceTokenIsTrimmedAndJoined)
{
    auto& application = environment.env().get<Fnd::Application>();
    // The token has the form of a printed data object. The angle brackets and the space have to
    // go, leaving 16 hexadecimal digits in one piece.
    app().didRegisterForRemoteNotifications(application, "<0a1b2c3d 4e5f6071>");
    // Searches the dumped arguments, so the check holds whatever the argument is called.
    EXPECT_EQ(Svc::PushStandIn::shared().lastCall("registerDeviceToken").arguments.dump().find("0a1b2c3d4e5f6071") != std::string::npos, true);
}

TEST_F(StartupBasics, RemoteNotificationCategory)
{
    shell().registerRemoteNotification();
    auto& application = environment.env().get<Fnd::Application>();
    // Asking for permission and registering are separate steps; this count covers the registering,
    // the settings below cover what the user is asked for.
    EXPECT_EQ(application.remoteNotificationRegistrations(), 1);
    ASSERT_TRUE(application.userNotificationSettings().has_value());
    const auto& settings = *application.userNotificationSettings();
    EXPECT_TRUE(settings.badge && settings.sound && settings.alert);
    ASSERT_EQ(settings.categories.size(), 1u);
    EXPECT_EQ(settings.categories[0].identifier, "ACTIONABLE");
    // The position of the actions is part of the check: 取消 comes first, then 回复. Their identifiers
    // are what a handler gets to tell them apart.
    ASSERT_EQ(settings.categories[0].actions.size(), 2u);
    EXPECT_EQ(settings.categories[0].actions[0].identifier, "ACTION_ONE");
    EXPECT_EQ(settings.categories[0].actions[0].title, "取消");
    EXPECT_EQ(settings.categories[0].actions[1].identifier, "ACTION_TWO");
    EXPECT_EQ(settings.categories[0].actions[1].title, "回复");
}

// The poll against the sandbox: the platform hosts resolve to it, its CA and key are trusted.
class SignedPackagePoll : public testing::Test {
protected:
    SignedPackagePoll()
    {
        // Installs the shell's part of the delegate before anything is sent, and the next line
        // points the app at the sandbox.
        shell();
        TempData::setAppBaseURL(peer.apiURL());
        server.handlers().add("get_personal_url", [this](Sandbox::HandlerContext& context) {
            const std::string* gameid = context.request.find("gameid");
            // A request without a gameid is treated as one for the empty id, which is never in
            // readyIds here.
            std::string id = gameid ? *gameid : "";
            // readyIds is read when a request comes in, so a test can make a package ready between
            // two ticks without adding a new handler.
            bool ready = std::find(readyIds.begin(), readyIds.end(), id) != readyIds.end();
            return Sandbox::Reply::ok(ready ? R"({"gameid":)" + id + R"(,"down_url":"https://dl.example.com/)" + id + R"(.plist"})"
                                            : R"({"gameid":)" + id + R"(,"down_url":"itms-services-pending"})");
        });
    }
    // readyIds is declared after peer and is therefore destroyed before it. Stopping the server
    // first keeps the handler, which captures this, from reading a vector that is already gone.
    ~SignedPackagePoll() override { server.stop(); }

    AppDelegate& app() { return AppDelegate::shared(); }
    AppDelegateShell& shell() { return environment.env().get<AppDelegateShell>(); }

    // Moves the clock and lets the requests of that moment finish.
    void advance(double seconds)
    {
        auto& loop = Fnd::RunLoop::main();
        // Moves the loop's own clock, which makes the poll timer due without waiting. The
        // transfers that this starts are real, so the loop below waits for them in real time.
        loop.advance(seconds);
        // An upper limit in real time, so that a transfer that never ends makes the test fail
        // instead of hang.
        auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
        do {
            // Handles all that is ready, then sleeps for a moment so that the transfers can make
            // progress. The body runs at least once, which starts the requests before busyCount is
            // first looked at.
            while (loop.runOnce()) { }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (loop.busyCount(Fnd::BusyKind::Transfer) > 0 && std::chrono::steady_clock::now() < giveUp);
        // The last transfer may have queued its completion just as the count fell to zero; this
        // runs it, so the tests see its effect.
        while (loop.runOnce()) { }
    }

    // The ids asked so far, sorted: the two asks of one tick travel at once and may arrive in
    // either order.
    std::vector<std::string> askedIds()
    {
        std::vector<std::string> ids;
        // Goes through all requests since the server started, so the result grows from tick to
        // tick. Requests for other actions are left out, and each poll request must have a gameid,
        // which is read without a check.
        for (const auto& request : server.requests()) {
            if (request.action() == "get_personal_url")
                ids.push_back(*request.decoded->find("gameid"));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    // Refers to the server inside peer, so it has to be declared after peer.
    Sandbox::Server& server { peer.server };
    std::vector<std::string> readyIds;
};

TEST_F(SignedPackagePoll, PollsTheTwoOldestEveryFiveSecondsWhileActive)
{
    PostLog log({ AppDelegate::vipDownRequestGameIdKey });
    auto& defaults = environment.env().get<Fnd::UserDefaults>();
    // The queue is stored first, as if left by an earlier run, because setDefaultSettings is what
    // loads it.
    defaults.setObject(AppDelegate::vipDownRequestGameIdKey, Fnd::Json::array({ "1", "2", "3" }));
    app().setDefaultSettings();
    EXPECT_EQ(app().vipDownQueue(), (std::vector<std::string> { "1", "2", "3" }));

    auto& application = environment.env().get<Fnd::Application>();
    application.setDelegate(app().shared_from_this());
    app().didBecomeActive(application);
    app().didBecomeActive(application); // a second activation adds no second timer
    advance(5);
    // One tick asks for the two at the front of the queue and leaves "3" waiting. A second timer
    // would have asked for both twice.
    EXPECT_EQ(askedIds(), (std::vector<std::string> { "1", "2" }));
    // Not ready: nothing posted, everything stays queued.
    EXPECT_TRUE(log.posts.empty());

    // From now on the server gives a .plist address for "2", while "1" still gets the pending
    // answer.
    readyIds = { "2" };
    advance(5);
    ASSERT_EQ(log.posts.size(), 1u);
    EXPECT_EQ(log.posts[0].userInfo, Fnd::Json::object({ { "gameid", "2" }, { "down_url", "https://dl.example.com/2.plist" } }));
    // Only the finished id leaves the queue; the others keep their order, so "3" moves up into the
    // second place.
    EXPECT_EQ(app().vipDownQueue(), (std::vector<std::string> { "1", "3" }));
    // The shortened queue is stored as well, so that a restart does not ask for "2" again.
    EXPECT_EQ(defaults.arrayForKey(AppDelegate::vipDownRequestGameIdKey), Fnd::Json::array({ "1", "3" }));

    advance(5);
    // Three ticks with two asks each make six: 1 and 2, again 1 and 2, then 1 and 3.
    EXPECT_EQ(askedIds(), (std::vector<std::string> { "1", "1", "1", "2", "2", "3" }));

    // In the background nothing is asked.
    app().didEnterBackground(application);
    EXPECT_FALSE(shell().vipDownRequestTimer());
    // Time enough for three more ticks, which would bring the count to 12 if the timer were still
    // running.
    advance(15);
    EXPECT_EQ(askedIds().size(), 6u);
}

TEST_F(SignedPackagePoll, AddingAsksAtOnceAndAQueuedIdOnlyWarns)
{
    // The result tells whether the id was already queued: false for a new one, true for the repeat
    // below.
    EXPECT_FALSE(app().personalGameAdd("8"));
    // The clock does not move, so no timer tick can be behind the request; it comes from the
    // adding itself.
    advance(0);
    EXPECT_EQ(askedIds(), (std::vector<std::string> { "8" }));
    EXPECT_TRUE(app().personalGameAdd("8"));
    advance(0);
    // Still the one request from the first call, and the queue checked below holds "8" once, so
    // the repeat neither asks nor adds.
    EXPECT_EQ(askedIds().size(), 1u);
    EXPECT_EQ(app().vipDownQueue(), (std::vector<std::string> { "8" }));
}

}
