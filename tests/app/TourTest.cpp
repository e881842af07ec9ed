#include "app/Tour.h"
#include "app/ClientLaunch.h"
#include "app/TourSteps.h"
#include "core/screens/StandInScreens.h"
#include "platform/foundation/Config.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace AppTourTests {

// The tour against the sandbox, as `zentho --tour` runs it: every step writes its screenshot,
// the flows reach no action the sandbox lacks and every picture a screen asks for is bundled.
TEST(Tour, EveryStepWritesItsScreenshot)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    TestSupport::LogCapture log;
    Fnd::Config::shared().set("api.endpoint", peer.apiURL());
    auto window = ZenthoApp::ClientLaunch::launch(environment.env());
    auto folder = ZenthoApp::newTourFolder(environment.root());
    EXPECT_EQ(folder.filename(), "tour-1");

    testing::internal::CaptureStdout();
    int exitCode = ZenthoApp::runTour(window, folder);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0) << printed;
    std::string unbundled;
    for (const auto& line : log.lines()) {
        if (line.find("no picture named") != std::string::npos)
            unbundled += "\n  " + line;
    }
    EXPECT_EQ(unbundled, "") << "run scripts/gen-placeholder-images after listing these names in it";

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
