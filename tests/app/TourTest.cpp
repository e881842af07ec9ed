#include "app/Tour.h"
#include "app/TourSteps.h"
#include "platform/foundation/Json.h"
#include "tests/support/RealFlow.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The tour against the sandbox, run by the client's binary as `scripts/run --tour` runs it: every
// step writes its screenshot, the flows reach no action the sandbox lacks and every picture a
// screen asks for is bundled. Run without a session bus, it shows the H5 games' pages (sound and
// video in the web engine's processes) and plays a clip through libmpv: the terminal shows the
// client's own warnings and errors only, what those processes and libraries write goes to the
// log file. One walk checks both: the tour is the longest test.
TEST(Tour, EveryStepWritesItsScreenshot)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    // The settings scripts/run gives the client (the platform's host suffixes, so the H5 games'
    // pages get the session).
    auto settings = environment.root() / "sandbox-config.json";
    std::ofstream(settings) << peer.server.clientSettings().dump();
    auto data = environment.root() / "data";
    auto noBus = environment.root() / "runtime";
    std::filesystem::create_directories(noBus);
    auto printedFile = environment.root() / "stdout.txt";
    auto errors = environment.root() / "stderr.txt";
    // Without a folder the tour writes into the data folder's next tour-N.
    std::string command = "env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR='" + noBus.string() + "' "
        + std::string(ZENTHO_CLIENT_BINARY) + " --tour --data-dir '" + data.string() + "' --config '" + settings.string()
        + "' >'" + printedFile.string() + "' 2>'" + errors.string() + "'";
    int status = std::system(command.c_str());
    std::string printed = fileText(printedFile);
    std::string terminal = fileText(errors);
    ASSERT_TRUE(WIFEXITED(status)) << terminal;
    EXPECT_EQ(WEXITSTATUS(status), 0) << printed << terminal;

    // The log, with the part moved aside should it have grown past its bound.
    std::string log = fileText(data / "zentho.log.1") + fileText(data / "zentho.log");
    std::string unbundled;
    std::string unmapped;
    std::istringstream logLines(log);
    for (std::string line; std::getline(logLines, line);) {
        if (line.find("no picture named") != std::string::npos)
            unbundled += "\n  " + line;
        // Every host the tour reaches is the sandbox's: nothing is looked up in DNS, so no
        // video's first frame or picture is left grey for want of its host.
        if (line.find("Could not resolve host") != std::string::npos
            || line.find("is not among the mapped hosts") != std::string::npos)
            unmapped += "\n  " + line;
    }
    EXPECT_EQ(unbundled, "") << "run scripts/gen-placeholder-images after listing these names in it";
    EXPECT_EQ(unmapped, "");

    auto folder = data / "tour-1";
    const auto& steps = ZenthoApp::tourSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%02zu-%s.png", i + 1, steps[i].name.c_str());
        auto file = folder / name;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_NE(printed.find(file.string()), std::string::npos) << name;
    }
    EXPECT_EQ(ZenthoApp::newTourFolder(data).filename(), "tour-2");

    for (const char* foreign : { "Unknown or unsupported transport", "WebVTT encoder", "fakevideosink", "pw.conf",
             "WebKitWebProcess", "WebKitNetworkProcess" })
        EXPECT_EQ(terminal.find(foreign), std::string::npos) << foreign << " in\n" << terminal;
    EXPECT_EQ(terminal.find("\n\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.rfind("\n", 0), 0u) << terminal;
    // Kept, in the log file: the web engine's video writes it on a display.
    if (std::getenv("DISPLAY"))
        EXPECT_NE(log.find("WebVTT encoder"), std::string::npos);
    TestSupport::expectRealFlow(peer.server);
    peer.server.stop();
}

}
