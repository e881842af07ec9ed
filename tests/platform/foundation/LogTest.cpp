#include "platform/foundation/Log.h"
#include "platform/foundation/LogText.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
    Fnd::Log::flush();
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
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find(' ', 11), 23u) << line;
}

// Lines wait in memory until a warning takes them along, a flush, the end of a run-loop turn,
// the file's close or the end of the process; none is lost or reordered.
TEST(Log, LinesWaitForAFlushPointAndKeepTheirOrder)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "zentho.log";
    ASSERT_TRUE(Fnd::Log::openFile(file.string()));
    auto has = [&](const char* line) { return logTestRead(file).find(line) != std::string::npos; };

    Fnd::log("first");
    EXPECT_FALSE(has("info: first"));
    testing::internal::CaptureStderr();
    Fnd::logWarning("second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: second\n");
    std::string kept = logTestRead(file);
    ASSERT_NE(kept.find("info: first"), std::string::npos);
    EXPECT_LT(kept.find("info: first"), kept.find("warning: second"));

    Fnd::log("third");
    Fnd::Log::flush();
    EXPECT_TRUE(has("info: third"));

    Fnd::RunLoop::main().dispatchAsync([] { Fnd::log("in a turn"); });
    Fnd::RunLoop::main().runOnce();
    EXPECT_TRUE(has("info: in a turn"));

    // With debug on the terminal waits as the file does.
    bool before = Fnd::Log::setDebug(true);
    testing::internal::CaptureStderr();
    Fnd::log("verbose");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    Fnd::Log::flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: verbose\n");
    Fnd::Log::setDebug(before);

    Fnd::log("last");
    Fnd::Log::closeFile();
    EXPECT_TRUE(has("info: last"));

    // A process that ends normally writes what waits.
    auto ending = test.root() / "ending.log";
    EXPECT_EXIT(
        {
            Fnd::Log::openFile(ending.string());
            Fnd::log("at exit");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_NE(logTestRead(ending).find("info: at exit"), std::string::npos);
}

TEST(Log, AFileTooLargeIsMovedAsideAndAnUnwritableOneIsRefused)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "zentho.log";
    std::ofstream(file) << std::string((1 << 20) + 1, 'x');
    ASSERT_TRUE(Fnd::Log::openFile(file.string()));
    Fnd::log("fresh");
    Fnd::Log::closeFile();
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".1"), (1u << 20) + 1);
    EXPECT_NE(logTestRead(file).find("info: fresh"), std::string::npos);

    EXPECT_FALSE(Fnd::Log::openFile((test.root() / "missing" / "zentho.log").string()));
}

// However much a run logs, the file stays within its bound: it is moved aside to one previous
// file, whole lines in each, and the newest lines are in the file.
TEST(Log, TheFileStaysWithinItsBoundMovingAsideOnePreviousFile)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "zentho.log";
    const std::uintmax_t bound = 1 << 20;
    ASSERT_TRUE(Fnd::Log::openFile(file.string()));
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        Fnd::log("distinct line " + std::to_string(i) + " " + std::string(1000, 'x'));
        if (i % 100 == 0) {
            Fnd::Log::flush();
            largest = std::max(largest, std::filesystem::file_size(file));
        }
    }
    Fnd::Log::closeFile();
    auto previous = file.string() + ".1";
    EXPECT_LE(largest, bound);
    EXPECT_LE(std::filesystem::file_size(file), bound);
    EXPECT_LE(std::filesystem::file_size(previous), bound);
    EXPECT_GT(std::filesystem::file_size(previous), bound - (32 << 10)) << "filled (but for the lines waiting) before it was moved aside";
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".2"));
    std::string kept = logTestRead(file);
    EXPECT_NE(kept.find("info: distinct line 2999 "), std::string::npos);
    for (const auto& text : { kept, logTestRead(previous) }) {
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            ASSERT_EQ(line.find(" info: distinct line "), 23u) << line.substr(0, 80);
    }
}

// What children write to standard error is cut past the line bound, a line without end among it,
// has its control bytes and stray bytes escaped, and keeps the file within its bound however
// many distinct lines come.
TEST(Log, CapturedStandardErrorIsCutEscapedAndKeptWithinTheFilesBound)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "captured.log";
    EXPECT_EXIT(
        {
            Fnd::Log::openFile(file.string());
            Fnd::Log::captureStandardError();
            bool ran = std::system("seq 1 500000 | tr -d '\\n' >&2; printf '\\nafter\\n\\033[2Jbell\\a\\377end\\r\\n' >&2") == 0;
            std::exit(ran ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::vector<std::string> captured;
    std::istringstream lines(logTestRead(file));
    for (std::string line; std::getline(lines, line);)
        captured.push_back(line);
    std::string digits;
    for (int i = 1; digits.size() < Fnd::LogText::maxLine; ++i)
        digits += std::to_string(i);
    digits.resize(Fnd::LogText::maxLine);
    EXPECT_EQ(captured, (std::vector<std::string> { digits + std::string(Fnd::LogText::cutMark), "after", "\\x1b[2Jbell\\x07\\xffend" }));

    const std::uintmax_t bound = 1 << 20;
    auto many = test.root() / "many.log";
    EXPECT_EXIT(
        {
            Fnd::Log::openFile(many.string());
            Fnd::Log::captureStandardError();
            std::exit(std::system("seq -f 'distinct line %.0f' 1 200000 >&2") == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_LE(std::filesystem::file_size(many), bound);
    EXPECT_LE(std::filesystem::file_size(many.string() + ".1"), bound);
    std::string kept = logTestRead(many);
    EXPECT_NE(kept.find("\ndistinct line 200000\n"), std::string::npos);
}

// Once standard error is captured, what the process's libraries and its child processes write
// there goes to the log file; the log's terminal lines and terminal() keep the terminal. It needs
// an open file and happens once.
TEST(Log, CapturedStandardErrorGoesToTheFileWhileTheClientsLinesKeepTheTerminal)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "captured.log";
    EXPECT_EXIT(
        {
            Fnd::Log::closeFile();
            bool refusedWithoutFile = !Fnd::Log::captureStandardError();
            Fnd::Log::openFile(file.string());
            bool captured = Fnd::Log::captureStandardError();
            bool once = !Fnd::Log::captureStandardError();
            std::fputs("library line\n", stderr);
            std::fflush(stderr);
            // Lines reach the file as they come, not only at exit.
            auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
            bool soon = false;
            while (!(soon = logTestRead(file).find("library line\n") != std::string::npos) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            bool childRan = std::system("echo child process line >&2") == 0;
            Fnd::logWarning("own warning");
            std::fputs("own message\n", Fnd::Log::terminal());
            std::fflush(Fnd::Log::terminal());
            std::exit(refusedWithoutFile && captured && once && soon && childRan ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^warning: own warning\nown message\n$");
    std::string kept = logTestRead(file);
    EXPECT_NE(kept.find("library line\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\nchild process line\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("warning: own warning\n"), std::string::npos) << kept;
}

// What libraries and child processes write loses its blank lines, and a line that repeats (GLib's
// copies differing only in process id and time) is kept once, with its count when the process
// exits; the client's own lines are kept as they come.
TEST(Log, CapturedStandardErrorKeepsEachLineOnceWithoutBlankLines)
{
    TestSupport::TestEnvironment test;
    auto file = test.root() / "captured.log";
    EXPECT_EXIT(
        {
            Fnd::Log::openFile(file.string());
            Fnd::Log::captureStandardError();
            for (int i = 0; i < 3; ++i)
                std::fprintf(stderr, "\n** (WebKitWebProcess:%d): WARNING **: 12:01:2%d.527: Unable to connect to D-Bus\n", i + 2, i);
            std::fputs("WebKit wasn't able to find a WebVTT encoder.\n\n", stderr);
            std::fflush(stderr);
            Fnd::log("own info");
            Fnd::log("own info");
            bool childRan = std::system("printf 'WebKit wasn'\\''t able to find a WebVTT encoder.\\n\\nchild only\\n' >&2") == 0;
            std::fputs("last words without an end", stderr);
            std::exit(childRan ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::vector<std::string> captured;
    int ownInfo = 0;
    std::istringstream lines(logTestRead(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.find("info: own info") != std::string::npos)
            ++ownInfo;
        else
            captured.push_back(line);
    }
    EXPECT_EQ(ownInfo, 2);
    const std::string bus = "** (WebKitWebProcess:2): WARNING **: 12:01:20.527: Unable to connect to D-Bus";
    const std::string encoder = "WebKit wasn't able to find a WebVTT encoder.";
    EXPECT_EQ(captured, (std::vector<std::string> { bus, encoder, "child only", "last words without an end",
                            "repeated 2 more times: " + bus, "repeated once more: " + encoder }));
}

// A sink takes the lines as written, debug ones only while debug is on.
TEST(Log, ASinkTakesTheLinesInsteadOfTheTerminal)
{
    testing::internal::CaptureStderr();
    {
        TestSupport::LogCapture log;
        Fnd::logWarning("to the sink");
        Fnd::logDebug([] { return std::string("not built"); });
        EXPECT_EQ(log.lines(), std::vector<std::string> { "to the sink" });
    }
    {
        TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
        Fnd::logDebug([] { return std::string("built"); });
        EXPECT_EQ(log.lines(), std::vector<std::string> { "built" });
    }
    EXPECT_FALSE(Fnd::Log::debugEnabled());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}
