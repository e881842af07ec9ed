/*
 * Checks a process-wide store that code reaches through static accessors: what a setter puts in
 * comes back through the matching getter or through a field of the shared instance. The instance
 * belongs to the environment each test builds first, so the accessors need a live environment, and
 * restarting it drops the values.
 */
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(TempData, StartsEmptyAndHoldsTheSession)
{
    TestSupport::TestEnvironment environment;
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_TRUE(TempData::getcontrollerdata().isMissing());
    EXPECT_TRUE(TempData::getFestivalData().isMissing());
    EXPECT_TRUE(TempData::getAppBaseURl().isNil());
    EXPECT_EQ(TempData::getInvitationData(), 0);

    auto user = UserModel::modelWithDict(Fnd::Json::object({ { "uid", "5" } }));
    TempData::setuserdata(user);
    EXPECT_EQ(TempData::getuserdata(), user);
    // The accessors work on the very object the environment holds; comparing addresses rules out a
    // second copy.
    EXPECT_EQ(&TempData::sharedview(), &environment.env().get<TempData>());
    TempData::setuserdata(nullptr);
    EXPECT_EQ(TempData::getuserdata(), nullptr);
}

TEST(TempData, HandOverAndSettings)
{
    TestSupport::TestEnvironment environment;
    TempData::setcontrollerdata(Fnd::Json::object({ { "loginFlag", "1" } }));
    EXPECT_EQ(TempData::getcontrollerdata()["loginFlag"], Fnd::Json("1"));
    // Without an argument the setter clears the hand-over, and the getter is back to a missing
    // value.
    TempData::setcontrollerdata();
    EXPECT_TRUE(TempData::getcontrollerdata().isMissing());

    TempData::setAppBaseURL("https://api.example.test/index.php/App/index");
    TempData::setAppBaseCentralURL("example");
    TempData::setInvitationData(2);
    TempData::setFestivalData(Fnd::Json::object({ { "btn_color", "FF0000" } }));
    TempData::setShareTypeData(Fnd::Json::object({ { "type", "wx" } }));
    // Refers to the instance of the current environment, so it is used only up to the restart
    // below; after that the test goes through the static getters.
    auto& data = TempData::sharedview();
    EXPECT_EQ(TempData::getAppBaseURl(), "https://api.example.test/index.php/App/index");
    EXPECT_EQ(data.baseCentralURL, "example");
    EXPECT_EQ(TempData::getInvitationData(), 2);
    EXPECT_EQ(TempData::getFestivalData()["btn_color"], Fnd::Json("FF0000"));
    EXPECT_EQ(data.shareData["type"], Fnd::Json("wx"));

    // A new process starts empty.
    environment.restart();
    EXPECT_TRUE(TempData::getAppBaseURl().isNil());
    EXPECT_EQ(TempData::getInvitationData(), 0);
}

}
