#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace AppClientTerminalTests {

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The client's terminal shows the client's own warnings and errors only. The tour, run without
// a session bus, shows the H5 games' pages (sound and video in the web engine's processes) and
// plays a clip through libmpv: what those processes and libraries write goes to the log file.
TEST(ClientProcess, TheTerminalShowsOnlyTheClientsOwnLines)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the tour shows its web pages only on a display";
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    auto settings = environment.root() / "sandbox-config.json";
    std::ofstream(settings) << peer.server.clientSettings().dump();
    auto data = environment.root() / "data";
    auto noBus = environment.root() / "runtime";
    std::filesystem::create_directories(noBus);
    auto errors = environment.root() / "stderr.txt";
    std::string command = "env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR='" + noBus.string() + "' "
        + std::string(ZENTHO_CLIENT_BINARY) + " --tour '" + (environment.root() / "tour").string() + "' --data-dir '"
        + data.string() + "' --config '" + settings.string() + "' >/dev/null 2>'" + errors.string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));

    std::string terminal = fileText(errors);
    for (const char* foreign : { "Unknown or unsupported transport", "WebVTT encoder", "fakevideosink", "pw.conf",
             "WebKitWebProcess", "WebKitNetworkProcess" })
        EXPECT_EQ(terminal.find(foreign), std::string::npos) << foreign << " in\n" << terminal;
    EXPECT_EQ(terminal.find("\n\n"), std::string::npos) << terminal;
    EXPECT_NE(terminal.rfind("\n", 0), 0u) << terminal;
    // Kept, in the log file.
    std::string log = fileText(data / "zentho.log");
    EXPECT_NE(log.find("WebVTT encoder"), std::string::npos);
}

}
