/*
 * Checks the simulated phone behind DeviceProfile: its default values, its identifiers and the
 * tracking permission. The three tests share no state; each takes the profile from its own
 * TestEnvironment. The permission links the last two: it affects what advertisingIdentifier()
 * returns, and a request for it is answered through the RunLoop, so callbacks run only when the
 * loop is run.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Fnd::TrackingAuthorization;

TEST(DeviceProfile, DescribesATypicalNotchedPhoneByDefault)
{
    TestSupport::TestEnvironment test;
    auto& device = test.env().get<Fnd::DeviceProfile>();
    EXPECT_EQ(device.systemVersion(), "15.0");
    EXPECT_EQ(device.systemMajorVersion(), 15);
    EXPECT_EQ(device.screenWidth(), 375);
    EXPECT_EQ(device.screenHeight(), 812);
    EXPECT_EQ(device.screenScale(), 2);
    EXPECT_EQ(device.statusBarHeight(), 44);
    EXPECT_EQ(device.bottomInset(), 34);
    EXPECT_EQ(device.timeZoneId(), "Asia/Shanghai");
    EXPECT_EQ(device.localeId(), "zh_CN");
    EXPECT_EQ(device.machineIdentifier(), "iPhone12,1");
    EXPECT_EQ(device.trackingAuthorization(), TrackingAuthorization::NotDetermined);

    device.setSystemVersion("9.3.5");
    // The major version is taken from the current version text, so it follows a change: "9.3.5"
    // gives 9.
    EXPECT_EQ(device.systemMajorVersion(), 9);
}

TEST(DeviceProfile, IdentifiersAreStableUuidsAndTheAdvertisingOneNeedsPermission)
{
    TestSupport::TestEnvironment test;
    // Upper-case form of a random (version 4) UUID: the third group starts with 4, the fourth with
    // 8, 9, A or B.
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    auto& device = test.env().get<Fnd::DeviceProfile>();
    auto vendor = device.vendorIdentifier();
    EXPECT_TRUE(std::regex_match(vendor, uuid)) << vendor;
    EXPECT_EQ(device.advertisingIdentifier(), Fnd::DeviceProfile::zeroIdentifier);

    device.setTrackingAuthorization(TrackingAuthorization::Authorized);
    auto advertising = device.advertisingIdentifier();
    EXPECT_TRUE(std::regex_match(advertising, uuid)) << advertising;
    EXPECT_NE(advertising, vendor);

    test.restart();
    auto& again = test.env().get<Fnd::DeviceProfile>();
    EXPECT_EQ(again.vendorIdentifier(), vendor);
    again.setTrackingAuthorization(TrackingAuthorization::Authorized);
    EXPECT_EQ(again.advertisingIdentifier(), advertising);

    // Before system 14 the advertising switch decides, whatever the permission says.
    again.setSystemVersion("13.7");
    // Permission is still Authorized here, yet the switch alone gives the zero identifier; the
    // next pair crosses them, Denied with the switch on, and gets the real one.
    again.setAdvertisingTrackingEnabled(false);
    EXPECT_EQ(again.advertisingIdentifier(), Fnd::DeviceProfile::zeroIdentifier);
    again.setTrackingAuthorization(TrackingAuthorization::Denied);
    again.setAdvertisingTrackingEnabled(true);
    EXPECT_EQ(again.advertisingIdentifier(), advertising);
}

TEST(DeviceProfile, TrackingAnswersArriveLaterOnTheRunLoop)
{
    TestSupport::TestEnvironment test;
    auto& device = test.env().get<Fnd::DeviceProfile>();
    auto& loop = test.env().get<Fnd::RunLoop>();
    std::vector<TrackingAuthorization> answers;
    auto record = [&](TrackingAuthorization state) { answers.push_back(state); };

    // Undecided: waits for the person.
    device.requestTrackingAuthorization(record);
    device.requestTrackingAuthorization(record);
    // A request waiting for an answer doesn't keep the loop busy, so this returns with both
    // requests pending; one answer later serves both.
    loop.runUntilIdle();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(device.hasPendingTrackingRequest());

    device.answerTrackingRequest(TrackingAuthorization::Authorized);
    EXPECT_TRUE(answers.empty()) << "the answer must not arrive inside the call";
    // The state changes inside the call, ahead of the callbacks: code that reads it now sees
    // Authorized before it is told.
    EXPECT_EQ(device.trackingAuthorization(), TrackingAuthorization::Authorized);
    loop.runUntilIdle();
    EXPECT_EQ(answers, (std::vector { TrackingAuthorization::Authorized, TrackingAuthorization::Authorized }));
    EXPECT_FALSE(device.hasPendingTrackingRequest());

    // Decided: answered with the state, still not inside the call.
    answers.clear();
    device.setTrackingAuthorization(TrackingAuthorization::Denied);
    device.requestTrackingAuthorization(record);
    EXPECT_TRUE(answers.empty());
    loop.runUntilIdle();
    EXPECT_EQ(answers, (std::vector { TrackingAuthorization::Denied }));
}

}
