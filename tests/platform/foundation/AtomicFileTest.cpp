#include "platform/foundation/AtomicFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::set<std::string> atomicFileNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

mode_t atomicFileMode(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Whatever stands at the name older versions wrote through ("<file>.tmp") is neither
// followed, opened nor written: the file is replaced through a new file of its own, with the
// mode asked for whatever the umask, and the folder holds nothing else afterwards.
TEST(AtomicFile, WritesThroughANewFileWhateverStandsAtTheOldTemporaryName)
{
    struct Case {
        const char* name;
        // Puts the thing at `stale`; `victim` is a file elsewhere a link may point to.
        std::function<void(const fs::path& stale, const fs::path& victim, int& reader)> plant;
        bool staleRemains;
    };
    const Case cases[] = {
        { "a link to another file", [](const fs::path& stale, const fs::path& victim, int&) { fs::create_symlink(victim, stale); },
            false },
        { "a link to nowhere", [](const fs::path& stale, const fs::path&, int&) { fs::create_symlink("missing", stale); }, false },
        // Opening a pipe nobody reads for writing waits for ever: the test holds the reading end
        // (so that a write through the pipe fails instead of waiting) and sees nothing come.
        { "a pipe",
            [](const fs::path& stale, const fs::path&, int& reader) {
                ASSERT_EQ(::mkfifo(stale.c_str(), 0600), 0);
                reader = ::open(stale.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                ASSERT_GE(reader, 0);
            },
            false },
        { "a folder", [](const fs::path& stale, const fs::path&, int&) { fs::create_directory(stale); }, true },
        { "a crash's left-over", [](const fs::path& stale, const fs::path&, int&) { std::ofstream(stale) << "{\"half"; }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TestEnvironment test;
        const fs::path folder = test.dataDir() / "settings";
        const fs::path outside = test.dataDir() / "outside";
        fs::create_directories(folder);
        fs::create_directories(outside);
        const fs::path victim = outside / "victim";
        std::ofstream(victim) << "not yours";
        fs::permissions(victim, fs::perms(0644));
        const fs::path file = folder / "client.json";
        const fs::path stale = folder / "client.json.tmp";
        int reader = -1;
        c.plant(stale, victim, reader);
        ASSERT_TRUE(fs::exists(fs::symlink_status(stale)));

        const mode_t umaskBefore = ::umask(077);
        const bool written = Fnd::AtomicFile::write(file, "{\"whole\":true}", 0644);
        ::umask(umaskBefore);
        ASSERT_TRUE(written);
        EXPECT_EQ(Fnd::AtomicFile::read(file), "{\"whole\":true}");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(atomicFileMode(file), 0644u);
        EXPECT_EQ(Fnd::AtomicFile::read(victim), "not yours");
        EXPECT_EQ(atomicFileMode(victim), 0644u);
        std::set<std::string> expected { "client.json" };
        if (c.staleRemains)
            expected.insert("client.json.tmp");
        EXPECT_EQ(atomicFileNames(folder), expected);
        if (reader >= 0) {
            char byte;
            EXPECT_LE(::read(reader, &byte, 1), 0);
            ::close(reader);
        }
    }
}

// A write that fails leaves the old file as it was and no temporary file behind.
TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndRemovesItsTemporaryFile)
{
    TestSupport::TestEnvironment test;
    const fs::path folder = test.dataDir() / "store";
    fs::create_directories(folder);
    const fs::path file = folder / "keychain.json";
    ASSERT_TRUE(Fnd::AtomicFile::write(file, "old"));

    // The bytes cannot be written: the process may not make files past 4 bytes.
    TestSupport::LogCapture logs;
    auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = Fnd::AtomicFile::write(file, "new and longer");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(written);
    EXPECT_TRUE(logs.contains("AtomicFile: cannot write"));
    EXPECT_EQ(Fnd::AtomicFile::read(file), "old");
    EXPECT_EQ(atomicFileNames(folder), std::set<std::string> { "keychain.json" });

    // The rename fails: a folder stands at the file's name.
    const fs::path taken = folder / "taken";
    fs::create_directories(taken / "inside");
    EXPECT_FALSE(Fnd::AtomicFile::write(taken, "bytes"));
    EXPECT_EQ(atomicFileNames(folder), (std::set<std::string> { "keychain.json", "taken" }));
}

}
