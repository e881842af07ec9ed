/*
 * Covers the way from a command line to a running client: parsing the options, setting the screen
 * and the settings, then starting the built programs as real processes. The process tests compose
 * a shell command, run it with std::system and judge it by its exit code, its redirected output
 * and the files it leaves. They write below the root of their own TestEnvironment, whose path is
 * put in single quotes for the shell. Tests that need a server also hold a SandboxPeer, which has
 * to live as long as the client runs.
 */
#include "app/AppOptions.h"
#include "app/ClientLaunch.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "tests/support/OwnerOnly.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace AppOptionsTests {

TEST(AppOptions, GoodCommandLines)
{
    using ZenthoApp::AppOptions;
    // Checks the error here as well, so each call below also proves that its command line is
    // accepted.
    auto parse = [](std::vector<std::string> arguments) {
        auto parsed = AppOptions::parse(arguments);
        EXPECT_EQ(parsed.error, "");
        return parsed.options;
    };
    // No arguments at all: the defaults, which the checks on plain further down refer to as well.
    auto plain = parse({});
    EXPECT_FALSE(plain.tour);
    EXPECT_EQ(plain.screenWidth, 375);
    EXPECT_EQ(plain.screenHeight, 812);

    // Values may follow as the next argument or after "=", and both spellings are mixed in one
    // command line.
    auto all = parse({ "--data-dir", "/d", "--screen", "414x896", "--config=/c.json", "--screenshot", "s.png" });
    EXPECT_EQ(all.dataDir, "/d");
    EXPECT_EQ(all.screenWidth, 414);
    EXPECT_EQ(all.screenHeight, 896);
    EXPECT_EQ(all.configFile, "/c.json");
    EXPECT_EQ(all.screenshot, "s.png");

    // The tour's folder is optional.
    auto tourLast = parse({ "--screen", "375x667", "--tour" });
    EXPECT_TRUE(tourLast.tour);
    EXPECT_TRUE(tourLast.tourDir.empty());
    // The word after --tour is taken as its folder unless it is an option itself, so "--data-dir"
    // keeps its own meaning and its value "/d".
    auto tourThenFlag = parse({ "--tour", "--data-dir", "/d" });
    EXPECT_TRUE(tourThenFlag.tourDir.empty());
    EXPECT_EQ(tourThenFlag.dataDir, "/d");
    EXPECT_EQ(parse({ "--tour", "shots" }).tourDir, "shots");
    EXPECT_EQ(plain.tourRounds, 1);
    auto twice = parse({ "--tour", "--tour-rounds", "2" });
    EXPECT_EQ(twice.tourRounds, 2);
    EXPECT_TRUE(twice.tourDir.empty());
    // The rounds may come before --tour, and 10 is the highest number accepted; the bad command
    // lines below try 11.
    EXPECT_EQ(parse({ "--tour-rounds=10", "--tour", "shots" }).tourRounds, 10);
    EXPECT_TRUE(parse({ "--help" }).help);
    EXPECT_FALSE(plain.verbose);
    EXPECT_TRUE(parse({ "--tour", "--verbose" }).verbose);
    EXPECT_FALSE(plain.firstFrame);
    EXPECT_TRUE(parse({ "--first-frame", "--data-dir", "/d" }).firstFrame);
}

// An option is never taken as another's value, so "--data-dir --tour" lacks its folder. An empty
// value after "=" differs by option: "--screenshot=" needs a file, while "--tour-rounds=" reports
// '' as a number out of range.
TEST(AppOptions, BadCommandLinesSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    const Case cases[] = {
        { { "--fast" }, "unknown option '--fast'" },
        { { "tour" }, "unknown option 'tour'" },
        { { "--data-dir" }, "--data-dir needs a folder" },
        { { "--data-dir", "--tour" }, "--data-dir needs a folder" },
        { { "--screen", "375" }, "--screen: '375' is not a size such as 375x812" },
        { { "--screen", "0x812" }, "--screen: '0x812' is not a size such as 375x812" },
        { { "--screen", "-375x812" }, "--screen: '-375x812' is not a size such as 375x812" },
        { { "--screen", "375x812x2" }, "--screen: '375x812x2' is not a size such as 375x812" },
        { { "--screen=375.5x812" }, "--screen: '375.5x812' is not a size such as 375x812" },
        { { "--config" }, "--config needs a file" },
        { { "--screenshot=" }, "--screenshot needs a file" },
        { { "--tour", "--screenshot", "a.png" }, "--tour and --screenshot cannot be combined" },
        { { "--tour", "--tour-rounds" }, "--tour-rounds needs a number" },
        { { "--tour", "--tour-rounds", "0" }, "--tour-rounds: '0' is not a number from 1 to 10" },
        { { "--tour", "--tour-rounds=11" }, "--tour-rounds: '11' is not a number from 1 to 10" },
        { { "--tour", "--tour-rounds", "2x" }, "--tour-rounds: '2x' is not a number from 1 to 10" },
        { { "--tour", "--tour-rounds=" }, "--tour-rounds: '' is not a number from 1 to 10" },
        { { "--tour-rounds", "2" }, "--tour-rounds needs --tour" },
        { { "--help=yes" }, "--help takes no value" },
        { { "--verbose=1" }, "--verbose takes no value" },
        { { "--first-frame=1" }, "--first-frame takes no value" },
        { { "--first-frame", "--tour" }, "--first-frame cannot be combined with --tour or --screenshot" },
        { { "--screenshot", "a.png", "--first-frame" },
            "--first-frame cannot be combined with --tour or --screenshot" },
    };
    for (const auto& c : cases) {
        // front() needs at least one argument, so a row with an empty list must not be added.
        SCOPED_TRACE(c.arguments.front());
        // The whole message is compared, not a part of it, so a change of wording in the parser
        // has to be made in the table too.
        EXPECT_EQ(ZenthoApp::AppOptions::parse(c.arguments).error, c.error);
    }
}

TEST(ClientLaunch, ScreenSizesGiveThePhonesInsets)
{
    struct Case {
        double width, height, statusBar, bottom;
    };
    // The first five sizes are expected with their own insets. For the others the ratio of height
    // to width decides: 900/400 is 2.25 and gets the insets of a tall phone, 44 and 34, while
    // 800/600 is about 1.33 and gets 20 and 0.
    const Case cases[] = {
        { 375, 812, 44, 34 },
        { 390, 844, 47, 34 },
        { 393, 852, 59, 34 },
        { 375, 667, 20, 0 },
        { 320, 568, 20, 0 },
        // Unknown sizes: by their shape.
        { 400, 900, 44, 34 },
        { 600, 800, 20, 0 },
    };
    for (const auto& c : cases) {
        auto insets = ZenthoApp::ClientLaunch::phoneInsets(c.width, c.height);
        EXPECT_EQ(insets.statusBar, c.statusBar) << c.width << "x" << c.height;
        EXPECT_EQ(insets.bottom, c.bottom) << c.width << "x" << c.height;
    }
    TestSupport::TestEnvironment environment;
    // Follows the same sizes through to the device profile, which has to report the 20 and 0 that
    // the table gives for 375x667.
    ZenthoApp::ClientLaunch::setScreen(environment.env(), 375, 667);
    auto& profile = environment.env().get<Fnd::DeviceProfile>();
    EXPECT_EQ(profile.screenHeight(), 667);
    EXPECT_EQ(profile.statusBarHeight(), 20);
    EXPECT_EQ(profile.bottomInset(), 0);
}

TEST(ClientLaunch, SettingsFileReplacesKeysOneByOne)
{
    TestSupport::TestEnvironment environment;
    auto file = environment.root() / "settings.json";
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before applyConfigFile reads it.
    std::ofstream(file) << R"({"api.endpoint": "https://api.sandbox.test:9/x", "net.resolve": ["a:9:127.0.0.1"]})";
    std::string error;
    ASSERT_TRUE(ZenthoApp::ClientLaunch::applyConfigFile(environment.env(), file, &error)) << error;
    auto& config = environment.env().get<Fnd::Config>();
    // Two kinds of value are replaced, a text and a list of texts. The list must hold exactly the
    // file's one entry, so it is replaced and not appended to.
    EXPECT_EQ(config.text("api.endpoint"), "https://api.sandbox.test:9/x");
    EXPECT_EQ(config.textList("net.resolve"), std::vector<std::string> { "a:9:127.0.0.1" });
    EXPECT_EQ(config.text("wechat.appId"), "wx5d02c7e18b36af4e"); // untouched

    // Valid JSON, but a list has no keys to apply, so it has to be refused like broken text. The
    // third name, missing.json, is never written.
    std::ofstream(environment.root() / "list.json") << "[1, 2]";
    std::ofstream(environment.root() / "broken.json") << "{\"a\": ";
    for (const char* name : { "list.json", "broken.json", "missing.json" }) {
        // Clears the message of the round before, which could otherwise make a call that sets no
        // error look right.
        error.clear();
        EXPECT_FALSE(ZenthoApp::ClientLaunch::applyConfigFile(environment.env(), environment.root() / name, &error))
            << name;
        // The message has to name the file and stay on one line, since a user sees it in a
        // terminal.
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// The client process itself: its exit codes and what it prints for bad input and without a
// display.
TEST(ClientProcess, ExitCodesAndMessages)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        std::string arguments;
        int exitCode;
        // Text that stderr must contain. "" is found in any text, so the --help row checks the
        // exit code alone.
        const char* stderrHas;
    };
    const std::string data = "--data-dir '" + environment.root().string() + "/data' ";
    // Exit code 2 stands for a command line or settings file that cannot be used, 1 for a start
    // that fails later, as the window does here, and 0 for success.
    const Case cases[] = {
        { "--help", 0, "" },
        { "--bogus", 2, "zentho: unknown option '--bogus'" },
        { "--screen 12", 2, "usage: zentho" },
        { data + "--config /nonexistent/settings.json", 2, "cannot read the settings file /nonexistent/settings.json" },
        // Without a display the window cannot open: the message points at the headless modes.
        { data, 1, "--tour" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        auto errors = environment.root() / "stderr.txt";
        // Removing both display variables makes the result the same on a desktop and on a build
        // machine without one.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZENTHO_CLIENT_BINARY) + " "
            + c.arguments + " >/dev/null 2>'" + errors.string() + "'";
        // std::system returns a wait status and not the exit code: WEXITSTATUS has a meaning only
        // once WIFEXITED has shown that the process ended by itself.
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        std::ifstream in(errors);
        // The extra parentheses around the first argument are needed: without them the line would
        // declare a function instead of a string.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.stderrHas), std::string::npos) << text;
    }
}

// What the loader maps before `main` (ldd's list) of `program`.
std::string loadedLibraries(TestSupport::TestEnvironment& environment, const std::string& program)
{
    auto listing = environment.root() / "libraries.txt";
    // With this variable set, the glibc loader prints the libraries it maps and ends without
    // running the program, so no client starts here.
    std::string command = "env LD_TRACE_LOADED_OBJECTS=1 " + program + " >'" + listing.string() + "'";
    // A failed listing gives "". Each caller first looks for a library that must be there, so an
    // empty listing fails the test instead of passing as one without unwanted libraries.
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(listing);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The command loads the C library alone (it answers --help and a wrong command line, and runs the
// client for the rest); the client maps no SDL at start (the desktop window loads it when it opens),
// nor ICU and the libraries of GIF and WebP pictures, QR codes and rich text (loaded at first use).
TEST(ClientProcess, LoadsOnlyWhatItUses)
{
    TestSupport::TestEnvironment environment;
    auto command = loadedLibraries(environment, ZENTHO_CLIENT_BINARY);
    EXPECT_NE(command.find("libc.so"), std::string::npos) << command;
    for (const char* unused : { "libstdc++", "libcairo", "libicu", "libssl", "libsqlite3" })
        EXPECT_EQ(command.find(unused), std::string::npos) << unused << " in\n" << command;
    auto client = loadedLibraries(environment, ZENTHO_CLIENT_PROGRAM);
    // Proves that the listing is a real one before the loop below relies on names being absent
    // from it.
    EXPECT_NE(client.find("libcairo"), std::string::npos) << client;
    for (const char* lazy : { "libSDL2", "libicu", "libgif", "libwebp", "libqrencode", "libgumbo" })
        EXPECT_EQ(client.find(lazy), std::string::npos) << lazy << " in\n" << client;
}

// The command alone, without the client beside it, answers --help and says what it cannot run.
TEST(ClientProcess, CommandWithoutTheClientSaysSo)
{
    TestSupport::TestEnvironment environment;
    // The copy goes into the test's own folder, where no zentho-client lies next to it.
    auto lone = environment.root() / "zentho";
    std::filesystem::copy_file(ZENTHO_CLIENT_BINARY, lone);
    auto errors = environment.root() / "stderr.txt";
    auto runLone = [&](const std::string& arguments) {
        int status = std::system(("'" + lone.string() + "' " + arguments + " >/dev/null 2>'" + errors.string() + "'").c_str());
        // A run ended by a signal gives -1, which matches neither of the codes expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(runLone("--help"), 0);
    // 127 is also what a shell returns for a command it cannot find. The arguments themselves are
    // good, so the command gets as far as trying to run the client.
    EXPECT_EQ(runLone("--first-frame --data-dir '" + (environment.root() / "data").string() + "'"), 127);
    // Each run truncates the file, so it holds the messages of the second run and nothing from
    // --help.
    std::ifstream in(errors);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The full path is expected: the command looks for the client in its own folder, which here is
    // the root of the environment.
    EXPECT_NE(text.find("zentho: cannot run " + (environment.root() / "zentho-client").string()), std::string::npos)
        << text;
}

// A settings file that points the client process at the sandbox, as scripts/run writes it.
std::filesystem::path clientProcessSettings(TestSupport::TestEnvironment& environment, TestSupport::SandboxPeer& peer)
{
    auto settingsFile = environment.root() / "sandbox-config.json";
    // Written from the settings of this peer's server, so the file is of use for as long as that
    // peer exists.
    std::ofstream(settingsFile) << peer.server.clientSettings().dump();
    return settingsFile;
}

// A launch against the sandbox: the requests' lines (the query and its encrypted blob) stay off
// the terminal and out of the log file unless --verbose; the file keeps the info lines.
TEST(ClientProcess, RequestLinesOnlyWithVerbose)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    auto settingsFile = clientProcessSettings(environment, peer);
    // A file that cannot be opened reads as "", so callers have to check for something that must
    // be present before they trust that a line is absent.
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };

    for (bool verbose : { false, true }) {
        SCOPED_TRACE(verbose ? "--verbose" : "default");
        // Each round has its own data folder; with a shared one, lines logged by one round could
        // be found in the log of the other.
        auto data = environment.root() / (verbose ? "verbose" : "default");
        auto errors = environment.root() / "stderr.txt";
        // --screenshot lets the client run without a window and end by itself, so std::system
        // returns.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZENTHO_CLIENT_BINARY) + " --data-dir '"
            + data.string() + "' --config '" + settingsFile.string() + "' --screenshot '" + (data / "shot.png").string()
            + "'" + (verbose ? " --verbose" : "") + " >/dev/null 2>'" + errors.string() + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::string terminal = read(errors);
        std::string kept = read(data / "zentho.log");
        // The info lines are kept in both rounds. This also shows that the log exists and has
        // content, without which the default round could find no request lines in an empty text
        // and pass.
        EXPECT_NE(kept.find(" info: "), std::string::npos) << kept;
        for (const char* requestLine : { "encryAES:::", "str api=splash_screen" }) {
            // Comparing with verbose checks both directions: the request line has to be present
            // with --verbose and absent without it, on the terminal and in the file alike.
            EXPECT_EQ(terminal.find(requestLine) != std::string::npos, verbose) << requestLine << " on\n" << terminal;
            EXPECT_EQ(kept.find(requestLine) != std::string::npos, verbose) << requestLine << " in\n" << kept;
        }
    }
}

// The first-frame start that the start-up benchmark times: against the sandbox, without a
// display, it renders the first frame, says so on one line, says on a second when the loop first
// went idle and exits with 0.
TEST(ClientProcess, FirstFrameExitsAfterTheFirstFrame)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    auto settingsFile = clientProcessSettings(environment, peer);
    auto output = environment.root() / "stdout.txt";
    // Unlike the tests above, this one keeps stdout and drops stderr, because the lines it checks
    // are printed as regular output.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZENTHO_CLIENT_BINARY) + " --data-dir '"
        + (environment.root() / "data").string() + "' --config '" + settingsFile.string() + "' --first-frame >'"
        + output.string() + "' 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The frame is measured in pixels at two per point: the default screen of 375x812 gives
    // 750x1624.
    EXPECT_NE(text.find("zentho: first frame 750x1624, "), std::string::npos) << text;
    auto first = text.find(" shared libraries loaded\n");
    EXPECT_NE(first, std::string::npos) << text;
    auto idle = text.find("zentho: idle after the first frame, longest turn ");
    EXPECT_NE(idle, std::string::npos) << text;
    // Positions in the text stand for order: the idle line has to come after the end of the
    // first-frame line.
    EXPECT_GT(idle, first) << text;
    EXPECT_FALSE(std::filesystem::exists(environment.root() / "data" / "shot.png"));
}

// The data folder that the client process or scripts/run makes, the folders above it that they
// make and everything in it (the sandbox's database, log and settings, the client's own files,
// a screenshot) are their owner's alone, whatever the umask they were started with.
TEST(ClientProcess, MakesItsDataFolderOwnerOnly)
{
    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    auto settingsFile = clientProcessSettings(environment, peer);
    // Two levels up from the command's file: for build/app/zentho this gives build, which
    // scripts/run receives as BUILD_DIR.
    const std::filesystem::path build = std::filesystem::path(ZENTHO_CLIENT_BINARY).parent_path().parent_path();
    struct Case {
        const char* name;
        // Nothing in the test creates this folder, so its mode is the work of the command under
        // test, as is that of the data folder inside it.
        std::filesystem::path made; // the first folder the command makes
        std::string command; // the data folder is made/data
        std::vector<const char*> files;
    };
    // Gives the data folder as text for the command line, one level below the folder the command
    // has to make first.
    auto data = [&](const char* made) { return (environment.root() / made / "data").string(); };
    // The first row runs the client against this test's peer through the settings file. The second
    // goes through scripts/run, which gets no --config and is expected to leave the sandbox's own
    // files in the data folder.
    const Case cases[] = {
        { "the client", environment.root() / "client",
            "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(ZENTHO_CLIENT_BINARY) + " --data-dir '" + data("client")
                + "' --config '" + settingsFile.string() + "' --screenshot '" + data("client") + "/shot.png'",
            { "zentho.log", "shot.png", "Caches/fonts" } },
        { "scripts/run", environment.root() / "run",
            "env -u DISPLAY -u WAYLAND_DISPLAY NO_BUILD=1 BUILD_DIR='" + build.string() + "' " + ZENTHO_SOURCE_DIR
                + "/scripts/run --data-dir '" + data("run") + "' --screenshot '" + data("run") + "/shot.png'",
            { "sandbox.db", "sandbox.log", "sandbox-config.json", "sandbox-ports", "zentho.log", "shot.png" } },
    };
    // The mask is inherited by the commands started below. With 022 an ordinary new file would get
    // 0644 and a folder 0755, readable by others, so an owner-only result has to come from the
    // programs themselves.
    mode_t previous = ::umask(022);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Lies beside the folder under test and not in it, because the shell creates it with the
        // loose mask and it would fail the check of modes.
        auto output = environment.root() / "output.txt";
        int status = std::system((test.command + " >'" + output.string() + "' 2>&1").c_str());
        // Read before the status is checked, so that a failure shows what the command printed.
        std::ifstream in(output);
        std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(status)) << printed;
        EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
        // The files are looked for first: the check of modes below says little if the command left
        // out the ones that matter.
        for (const char* file : test.files)
            EXPECT_TRUE(std::filesystem::is_regular_file(test.made / "data" / file)) << file;
        // Starts at the outermost folder the command made, so the folder above the data folder is
        // covered too.
        TestSupport::expectOwnerOnly(test.made);
    }
    ::umask(previous);
}

}
