/*
 * Checks how the client derives the identifiers it sends: the channel id, the device UDID, the
 * advertising id, the common request fields and the session key. Most tests fake their sources
 * first, namely a bundle folder whose file names carry markers, the stored user, the defaults and
 * the device profile, and then call ApiFunc or GIKeychain and compare. These sources are
 * process-wide singletons, so a table test sets each one again in every round. The TestEnvironment
 * in the fixture holds the folder for the fake bundles, and its restart() stands for a new
 * process: keychain items outlive it, the session key does not.
 */
#include "api/request/ApiFunc.h"
#include "api/request/GIKeychain.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/api/ToastWatch.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

class IdentifiersTest : public testing::Test {
protected:
    // A bundle folder of that name holding these files (relative paths), used as the main bundle.
    void useBundle(const std::string& name, const std::vector<std::string>& files)
    {
        // The counter gives each call a folder of its own, so markers written for one table row
        // can't be found by the next. The given name stays the last path component because the
        // channel lookup reads it: the first two calls make bundle1/Zentho.app and
        // bundle2/Zentho.app.
        auto folder = environment.root() / ("bundle" + std::to_string(++m_bundles)) / name;
        std::filesystem::create_directories(folder);
        for (const auto& file : files) {
            auto path = folder / file;
            // Names such as "_CodeSignature/cid_12" need their subfolder first; an ofstream
            // doesn't create folders and would fail without a word, leaving the row without its
            // marker.
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << "x";
        }
        // Replaces the main bundle for the whole process until the next call, so set it before the
        // identifier is asked for.
        Fnd::Bundle::main().setBundlePath(folder);
    }

    static void logInWithTgid(const std::optional<std::string>& tgid)
    {
        // No value means nobody is logged in, while an empty string means a user whose channel is
        // empty. The table needs both, because the lookup has to pass over each of them.
        if (!tgid) {
            TempData::setuserdata(nullptr);
            return;
        }
        TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 3 }, { "tgid", *tgid } })));
    }

    TestSupport::TestEnvironment environment;

private:
    int m_bundles { 0 };
};

TEST_F(IdentifiersTest, ChannelIdComesFromTheUserThenTheMarkersThenTheBundleName)
{
    ToastWatch toasts;
    // One row gives the sources and two answers: tgid for the full lookup, and byPackage for the
    // one that looks at neither the user, the top level nor the bundle's name.
    struct Case {
        const char* what;
        std::optional<std::string> userTgid;
        std::string bundleName;
        std::vector<std::string> files;
        std::string tgid;
        std::string byPackage;
    };
    // The full lookup goes user, _CodeSignature, top level, bundle name, then "999". A marker's
    // value is its name with each "cid_" taken out, so "cid_4cid_2" gives "42", and "cid_" alone
    // gives nothing and lets the search go on to "cid_34". A bundle name counts only with exactly
    // one marker: "Zentho cid_77.app" gives "77", but "a cid_1 cid_2.app" falls to "999".
    const std::vector<Case> cases {
        { "the user's channel wins", "5", "Zentho.app", { "_CodeSignature/cid_12" }, "5", "12" },
        { "signature folder before the top level", std::nullopt, "Zentho.app", { "_CodeSignature/cid_12", "cid_34" }, "12", "12" },
        { "an empty user channel is skipped", "", "Zentho.app", { "cid_34" }, "34", "999" },
        { "the last marker of the scan", std::nullopt, "Zentho.app", { "_CodeSignature/cid_1", "_CodeSignature/cid_2" }, "2", "2" },
        { "nested entries are not markers of the bundle", std::nullopt, "Zentho.app", { "res/cid_8" }, "999", "999" },
        { "a marker with nothing after it goes on", std::nullopt, "Zentho.app", { "_CodeSignature/cid_", "cid_34" }, "34", "999" },
        { "every cid_ of the marker is removed", std::nullopt, "Zentho.app", { "cid_4cid_2" }, "42", "999" },
        { "the bundle's name", std::nullopt, "Zentho cid_77.app", {}, "77", "999" },
        { "a name with two markers", std::nullopt, "a cid_1 cid_2.app", {}, "999", "999" },
        { "a name without a marker", std::nullopt, "Zentho.app", {}, "999", "999" },
        { "a name whose marker is empty", std::nullopt, "Zentho cid_.app", {}, "999", "999" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        useBundle(item.bundleName, item.files);
        // Runs for every row, also those without a user, as the user of the row before would
        // otherwise still be stored and win.
        logInWithTgid(item.userTgid);
        EXPECT_EQ(ApiFunc::gettgid(), item.tgid);
        EXPECT_EQ(ApiFunc::gettgidByPackage(), item.byPackage);
    }
    // Falling back to "999" is silent, unlike a missing UDID, which shows a toast.
    EXPECT_TRUE(toasts.texts().empty());
}

TEST_F(IdentifiersTest, DeviceUdidFromTheDefaultsOrTheFirstBundleMarker)
{
    ToastWatch toasts;
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        std::vector<std::string> files;
        std::string udid;
        std::optional<std::string> storedAfter; // nothing: the key stays absent
        int toasts;
    };
    // Four characters are the shortest UDID accepted: "abcd" is used and "abc" is not. Of
    // "udid_bbbbbbbb" and "udid1_aaaaaaaa" the second wins although it is created later, which
    // agrees with byte order, where '1' comes before '_'. "udid5_ab" shows that storing comes
    // before the length check: "ab" lands in the defaults while the caller gets the fallback and a
    // toast.
    const std::vector<Case> cases {
        { "a stored UDID is used", "abcd", { "udid_ffff0000" }, "abcd", "abcd", 0 },
        { "a stored UDID of 3 characters is ignored", "abc", { "udid1_00008030abc" }, "00008030abc", "00008030abc", 0 },
        { "a stored (null) is ignored", "(null)", { "udid_12345" }, "12345", "12345", 0 },
        { "the first marker in scan order", std::nullopt, { "udid_bbbbbbbb", "udid1_aaaaaaaa" }, "aaaaaaaa", "aaaaaaaa", 0 },
        { "every copy of the prefix is removed", std::nullopt, { "udid2_udid2_1234" }, "1234", "1234", 0 },
        { "too short is stored, then the fallback", std::nullopt, { "udid5_ab" }, ApiFunc::fallbackUdid, "ab", 1 },
        { "no marker", std::nullopt, { "cid_3", "x/udid_1234" }, ApiFunc::fallbackUdid, std::nullopt, 1 },
    };
    auto& defaults = Fnd::UserDefaults::standard();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        toasts.clear();
        // Writes a nil string when the row has nothing stored, which has to clear what the
        // previous row left; the "no marker" row follows one that stored "ab" and expects the key
        // to be absent.
        defaults.setString(ApiFunc::deviceUdidKey, item.stored ? Fnd::Str(*item.stored) : Fnd::Str());
        useBundle("Zentho.app", item.files);
        EXPECT_EQ(ApiFunc::getDeviceUdid(), item.udid);
        // Read only after getDeviceUdid(), since that call is what copies a marker's value into
        // the defaults.
        Fnd::Str stored = defaults.stringForKey(ApiFunc::deviceUdidKey);
        if (item.storedAfter) {
            EXPECT_EQ(stored, Fnd::Str(*item.storedAfter));
        } else {
            EXPECT_TRUE(stored.isNil());
        }
        EXPECT_EQ(static_cast<int>(toasts.texts().size()), item.toasts);
        if (item.toasts) {
            EXPECT_EQ(toasts.texts().back(), "没查找到udid,请联系客服处理！");
        }
    }

    // Without a marker the toast comes back at every call.
    toasts.clear();
    defaults.removeObjectForKey(ApiFunc::deviceUdidKey);
    useBundle("Zentho.app", {});
    EXPECT_EQ(ApiFunc::getDeviceUdid(), ApiFunc::fallbackUdid);
    // The fallback is not stored as if it were a real UDID, so the second call searches again and
    // warns again, making two toasts.
    EXPECT_EQ(ApiFunc::getDeviceUdid(), ApiFunc::fallbackUdid);
    EXPECT_EQ(toasts.texts(), std::vector<std::string>(2, "没查找到udid,请联系客服处理！"));
}

TEST_F(IdentifiersTest, KeychainItemsStoreReplaceAndSurviveARestart)
{
    EXPECT_TRUE(GIKeychain::getKeychainDataForKey(GIKeychain::udidItemKey).isMissing());

    GIKeychain::addKeychainData(Fnd::Json::object({ { "udid", "first" } }), GIKeychain::udidItemKey);
    // Adding under a key that is taken must replace the item, not fail or keep "first"; the read
    // after the restart expects this second value.
    GIKeychain::addKeychainData(Fnd::Json::object({ { "udid", "00008030-001A2B3C4D5E6F70" } }), GIKeychain::udidItemKey);
    // Text outside ASCII, the literal text "(null)" and a JSON null must each come back as they
    // were, with the null not turned into text or dropped.
    GIKeychain::addShareKeyChainData(Fnd::Json::object({ { "n", "中文 (null)" }, { "v", Fnd::Json::null() } }), "shared_item");

    environment.restart();
    EXPECT_EQ(GIKeychain::getKeychainDataForKey(GIKeychain::udidItemKey), Fnd::Json::object({ { "udid", "00008030-001A2B3C4D5E6F70" } }));
    EXPECT_EQ(GIKeychain::getKeychainDataForKey("shared_item"), Fnd::Json::object({ { "n", "中文 (null)" }, { "v", Fnd::Json::null() } }));
    // Nothing was added under this name, so a lookup must not answer with the UDID item just
    // because the names are alike.
    EXPECT_TRUE(GIKeychain::getKeychainDataForKey("udid_key").isMissing());

    GIKeychain::deleteKeychainDataForKey(GIKeychain::udidItemKey);
    EXPECT_TRUE(GIKeychain::getKeychainDataForKey(GIKeychain::udidItemKey).isMissing());
    // Deleting an item that is already gone must do no harm; there is no result to compare, the
    // test just has to get past it.
    GIKeychain::deleteKeychainDataForKey(GIKeychain::udidItemKey);

    Fnd::Json query = GIKeychain::getKeychainQuery("k");
    EXPECT_EQ(query["service"], Fnd::Json("k"));
    EXPECT_EQ(query["account"], Fnd::Json("k"));
}

TEST_F(IdentifiersTest, DeviceIdTravelsOnlyAfterAnAuthorizedAnswerHasArrived)
{
    auto& device = Fnd::DeviceProfile::current();
    auto& loop = Fnd::RunLoop::main();
    std::string identifier = device.advertisingIdentifier();

    device.setSystemVersion("15.4");
    device.setTrackingAuthorization(Fnd::TrackingAuthorization::Authorized);
    identifier = device.advertisingIdentifier();
    // Authorisation is already granted here, yet its answer is delivered through the run loop. The
    // first call therefore goes without the id, and only a call made after the loop has run
    // carries it.
    EXPECT_TRUE(ApiFunc::commonFields().deviceId.isNil()) << "the answer has not arrived when the keys are sorted";
    ASSERT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(ApiFunc::commonFields().deviceId, Fnd::Str(identifier));

    // A device that asks for the first time waits for the person.
    environment.restart();
    // Device and loop are fetched again after the restart instead of using the references taken
    // before it.
    auto& fresh = Fnd::DeviceProfile::current();
    fresh.setSystemVersion("14.0");
    // This call does two things: it returns no id, and it raises the tracking request that the
    // next line finds pending.
    EXPECT_TRUE(ApiFunc::commonFields().deviceId.isNil());
    ASSERT_TRUE(fresh.hasPendingTrackingRequest());
    fresh.answerTrackingRequest(Fnd::TrackingAuthorization::Denied);
    ASSERT_TRUE(Fnd::RunLoop::main().runUntilIdle());
    EXPECT_TRUE(ApiFunc::commonFields().deviceId.isNil());

    // Before 14, the advertising switch decides at once.
    fresh.setSystemVersion("13.7");
    fresh.setAdvertisingTrackingEnabled(true);
    // No run loop turn is needed on 13.7, and the denial given under 14.0 no longer counts: the
    // switch alone decides, and it is read anew at each call.
    EXPECT_EQ(ApiFunc::commonFields().deviceId, Fnd::Str(fresh.advertisingIdentifier()));
    fresh.setAdvertisingTrackingEnabled(false);
    EXPECT_TRUE(ApiFunc::commonFields().deviceId.isNil());
}

TEST_F(IdentifiersTest, CommonFieldsComeFromTheApplicationState)
{
    auto& defaults = Fnd::UserDefaults::standard();
    // With no user and no marker files, the channel can come only from the bundle's name, hence
    // "61" below.
    useBundle("Zentho cid_61.app", {});
    auto fields = ApiFunc::commonFields();
    EXPECT_EQ(fields.clientVersion, Fnd::DeviceProfile::current().systemVersion());
    EXPECT_EQ(fields.version, Fnd::Bundle::main().buildVersion());
    EXPECT_TRUE(fields.domain.isNil());
    EXPECT_TRUE(fields.clientId.isNil());
    EXPECT_FALSE(fields.user.has_value());
    // "1" is what goes out until the application delegate is given another value.
    EXPECT_EQ(fields.isCnIp, "1");
    EXPECT_EQ(fields.tgid, "61");

    defaults.setString("UrlManageBaseCentralURL", "b4");
    defaults.setString("clientId", "cid-xyz");
    AppDelegate::shared().is_cn_ip = "0";
    TempData::setuserdata(UserModel::modelWithDict(Fnd::Json::object({ { "uid", 12 }, { "token", "tk" }, { "is_special", 1 } })));
    // The fields are a snapshot, so they have to be built again to show the changes made above.
    fields = ApiFunc::commonFields();
    EXPECT_EQ(fields.domain, Fnd::Str("b4"));
    EXPECT_EQ(fields.clientId, Fnd::Str("cid-xyz"));
    EXPECT_EQ(fields.isCnIp, "0");
    ASSERT_TRUE(fields.user.has_value());
    EXPECT_EQ(fields.user->uid, 12);
    EXPECT_EQ(fields.user->token, Fnd::Str("tk"));
    EXPECT_EQ(fields.user->isSpecial, 1);

    // One session key per process, kept on the application delegate.
    std::string key = ApiFunc::sessionKey();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(ApiFunc::sessionKey(), key);
    EXPECT_EQ(AppDelegate::shared().aesRandomStr, Fnd::Str(key));
    environment.restart();
    // The delegate's copy is gone after a restart, so a new key is drawn; two random keys of 16
    // characters being equal is too unlikely to matter.
    EXPECT_NE(ApiFunc::sessionKey(), key);
}

}
