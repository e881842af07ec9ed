/*
 * Writes lines through the logging calls and reads back where they arrived. Two tests open a log
 * file under the test environment's root, close it and read it from disk; the third puts a sink in
 * place and expects stderr to stay empty. The debug switch and the open file outlive a single
 * test, so they are put back before it ends.
 */
#include "platform/foundation/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string logTestRead(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where each level goes without a sink, with debug off and on.
TEST(Log, TerminalShowsWarningsAndTheFileKeepsInfoUnlessDebugIsOn)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "zentho.log";
    ASSERT_TRUE(Fnd::Log::openFile(file.string()));
    int built = 0;

    testing::internal::CaptureStderr();
    // The text of a debug line comes from a function, and built counts its calls: with debug off
    // it must not run at all.
    Fnd::logDebug([&] {
        ++built;
        return std::string("quiet debug");
    });
    Fnd::log("quiet info");
    Fnd::logWarning("quiet warning");
    Fnd::logError("quiet error");
    bool before = Fnd::Log::setDebug(true);
    Fnd::logDebug([] { return std::string("verbose debug"); });
    Fnd::log("verbose info");
    Fnd::Log::setDebug(before);
    std::string terminal = testing::internal::GetCapturedStderr();
    Fnd::Log::closeFile();
    Fnd::log("after the file is closed");
    std::string kept = logTestRead(file);

    EXPECT_EQ(built, 0);
    struct Case {
        const char* line;
        bool onTerminal;
        bool inFile;
    };
    const Case cases[] = {
        { "debug: quiet debug", false, false },
        { "info: quiet info", false, true },
        { "warning: quiet warning", true, true },
        { "error: quiet error", true, true },
        { "debug: verbose debug", true, true },
        { "info: verbose info", true, true },
        { "after the file is closed", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminal.find(c.line) != std::string::npos, c.onTerminal) << c.line << " on\n" << terminal;
        EXPECT_EQ(kept.find(c.line) != std::string::npos, c.inFile) << c.line << " in\n" << kept;
    }
    // Each line of the file starts with its wall time: "2026-12-14 15:04:05.123 info: ...".
    std::istringstream lines(kept);
    // The space between date and time is at index 10, so the search starts at 11. The twelve
    // characters of "15:04:05.123" fill 11 to 22, which puts the next space at 23.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find(' ', 11), 23u) << line;
}

TEST(Log, AFileTooLargeIsMovedAsideAndAnUnwritableOneIsRefused)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "zentho.log";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes it,
    // so openFile meets all 1048577 bytes.
    std::ofstream(file) << std::string((1 << 20) + 1, 'x');
    ASSERT_TRUE(Fnd::Log::openFile(file.string()));
    Fnd::log("fresh");
    Fnd::Log::closeFile();
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".1"), (1u << 20) + 1);
    EXPECT_NE(logTestRead(file).find("info: fresh"), std::string::npos);

    EXPECT_FALSE(Fnd::Log::openFile((test.root() / "missing" / "zentho.log").string()));
}

// A sink takes the lines as written, debug ones only while debug is on.
TEST(Log, ASinkTakesTheLinesInsteadOfTheTerminal)
{
    testing::internal::CaptureStderr();
    {
        TestSupport::LogCapture log;
        Fnd::logWarning("to the sink");
        Fnd::logDebug([] { return std::string("not built"); });
        // The sink gets the bare message, without the "warning: " that the file and the terminal
        // show.
        EXPECT_EQ(log.lines(), std::vector<std::string> { "to the sink" });
    }
    {
        TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
        Fnd::logDebug([] { return std::string("built"); });
        EXPECT_EQ(log.lines(), std::vector<std::string> { "built" });
    }
    // Both captures are gone here, so the one that turned debug on must have turned it off again.
    EXPECT_FALSE(Fnd::Log::debugEnabled());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}
