#include "app/Tour.h"
#include "app/ClientLaunch.h"
#include "app/TourSteps.h"
#include "sandbox/Hosts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace AppTourTests {

// Later steps start from the state earlier ones leave, and the README's pictures and this
// folder's checks name steps: the table keeps the names and the order of tour-steps.txt.
TEST(Tour, StepsKeepTheirNamesAndOrder)
{
    std::ifstream file(std::filesystem::path(ZENTHO_SOURCE_DIR) / "tests/app/tour-steps.txt");
    ASSERT_TRUE(file) << "tests/app/tour-steps.txt";
    std::vector<std::string> expected;
    for (std::string line; std::getline(file, line);)
        expected.push_back(line);
    std::vector<std::string> names;
    for (const auto& step : ZenthoApp::tourSteps())
        names.push_back(step.name);
    for (size_t i = 0; i < std::min(names.size(), expected.size()); ++i)
        ASSERT_EQ(names[i], expected[i]) << "step " << i + 1;
    EXPECT_EQ(names.size(), expected.size());
}

// The tour against the sandbox, as `zentho --tour` runs it: every step writes its screenshot,
// the flows reach no action the sandbox lacks and every picture a screen asks for is bundled.
TEST(Tour, EveryStepWritesItsScreenshot)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    TestSupport::LogCapture log;
    // The settings scripts/run gives the client (the platform's host suffixes, so the H5 games'
    // pages get the session).
    peer.useClientSettings();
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
    // Every host the tour reaches is the sandbox's: nothing is looked up in DNS, so no video's
    // first frame or picture is left grey for want of its host.
    std::string unmapped;
    for (const auto& line : log.lines()) {
        if (line.find("Could not resolve host") != std::string::npos
            || line.find("is not among the mapped hosts") != std::string::npos)
            unmapped += "\n  " + line;
    }
    EXPECT_EQ(unmapped, "");

    const auto& steps = ZenthoApp::tourSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%02zu-%s.png", i + 1, steps[i].name.c_str());
        auto file = folder / name;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_NE(printed.find(file.string()), std::string::npos) << name;
    }
    EXPECT_EQ(ZenthoApp::newTourFolder(environment.root()).filename(), "tour-2");
    TestSupport::expectRealFlow(peer.server);
    peer.server.stop();
}

}
