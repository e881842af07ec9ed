#include "app/Tour.h"
#include "app/ClientLaunch.h"
#include "app/TourSteps.h"
#include "core/screens/StandInScreens.h"
#include "platform/foundation/Config.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace AppTourTests {

// The tour against the sandbox, as `zentho --tour` runs it: every step writes its screenshot
// and the flows reach no action the sandbox lacks.
TEST(Tour, EveryStepWritesItsScreenshot)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Fnd::Config::shared().set("api.endpoint", peer.apiURL());
    auto window = ZenthoApp::ClientLaunch::launch(environment.env());
    auto folder = ZenthoApp::newTourFolder(environment.root());
    EXPECT_EQ(folder.filename(), "tour-1");

    testing::internal::CaptureStdout();
    int exitCode = ZenthoApp::runTour(window, folder);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0) << printed;

    const auto& steps = ZenthoApp::tourSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%02zu-%s.png", i + 1, steps[i].name.c_str());
        auto file = folder / name;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_NE(printed.find(file.string()), std::string::npos) << name;
    }
    EXPECT_NE(printed.find("tour: " + StandInScreens::summary() + "\n"), std::string::npos) << printed;
    EXPECT_EQ(ZenthoApp::newTourFolder(environment.root()).filename(), "tour-2");
    TestSupport::expectRealFlow(peer.server);
    peer.server.stop();
}

}
