/*
 * Exercises the shared keychain store against a test environment, using restart() to show what was
 * really kept on disk. Items are found by service and account together, and add, update and remove
 * report their outcome as a status. After a restart the tests fetch the store through shared()
 * again before reading. Other tests look at the file itself, its permissions and what happens when
 * its contents cannot be read.
 */
#include "platform/foundation/KeychainStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using KeychainStatus = Fnd::KeychainStore::Status;

// Returns just the permission bits. The struct starts zeroed, so a failed stat yields mode 0 along
// with the recorded failure; EXPECT is used because ASSERT cannot return from a function with a
// result.
mode_t keychainTestMode(const std::filesystem::path& path)
{
    struct stat info { };
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST(KeychainStore, ItemsAreKeyedByServiceAndAccountAndSurviveARestart)
{
    TestSupport::TestEnvironment test;
    // The length is given because the data starts with a zero byte, which would otherwise make the
    // string empty.
    std::string binary("\0\x01\xff{\"", 5);
    {
        auto& keychain = Fnd::KeychainStore::shared();
        EXPECT_EQ(keychain.read("pdpuQxxadc_cedp_cof", "pdpuQxxadc_cedp_cof"), std::nullopt);
        EXPECT_EQ(keychain.add("svc", "acct", binary), KeychainStatus::Success);
        // The refused add must leave the first value alone, which the read after the restart
        // confirms.
        EXPECT_EQ(keychain.add("svc", "acct", "again"), KeychainStatus::DuplicateItem);
        EXPECT_EQ(keychain.add("svc", "other", "second"), KeychainStatus::Success);
        EXPECT_EQ(keychain.add("other", "acct", "third"), KeychainStatus::Success);
        EXPECT_EQ(keychain.update("svc", "other", "second, updated"), KeychainStatus::Success);
        EXPECT_EQ(keychain.update("svc", "nobody", "x"), KeychainStatus::ItemNotFound);
        EXPECT_EQ(keychain.add("gone", "gone", "x"), KeychainStatus::Success);
        EXPECT_EQ(keychain.remove("gone", "gone"), KeychainStatus::Success);
        EXPECT_EQ(keychain.remove("gone", "gone"), KeychainStatus::ItemNotFound);
    }
    test.restart();
    auto& keychain = Fnd::KeychainStore::shared();
    EXPECT_EQ(keychain.read("svc", "acct"), binary);
    EXPECT_EQ(keychain.read("svc", "other"), "second, updated");
    EXPECT_EQ(keychain.read("other", "acct"), "third");
    // Service and account are not interchangeable: the swapped pair names another item.
    EXPECT_EQ(keychain.read("acct", "svc"), std::nullopt);
    EXPECT_EQ(keychain.read("gone", "gone"), std::nullopt);
}

TEST(KeychainStore, OnlyTheOwnerCanReadIt)
{
    TestSupport::TestEnvironment test;
    // With the mask cleared, the modes checked below must come from the store and not from the
    // environment's umask. The mask belongs to the whole process, so it is put back before the
    // checks.
    auto old = ::umask(0);
    auto& keychain = Fnd::KeychainStore::shared();
    EXPECT_EQ(keychain.add("svc", "acct", "secret"), KeychainStatus::Success);
    ::umask(old);
    EXPECT_EQ(keychainTestMode(keychain.path()), 0600u);
    EXPECT_EQ(keychainTestMode(keychain.path().parent_path()), 0700u);
    // The secret bytes are not written out as they are.
    auto bytes = std::ifstream(keychain.path());
    std::string contents((std::istreambuf_iterator<char>(bytes)), {});
    EXPECT_EQ(contents.find("secret"), std::string::npos);
}

TEST(KeychainStore, KeyForMakesOneRandomKeyAndKeepsIt)
{
    TestSupport::TestEnvironment test;
    auto first = Fnd::KeychainStore::shared().keyFor("credentials", "key");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 32u);
    EXPECT_NE(*first, std::string(32, '\0'));
    EXPECT_EQ(Fnd::KeychainStore::shared().keyFor("credentials", "key"), first);
    EXPECT_NE(Fnd::KeychainStore::shared().keyFor("credentials", "other"), first);
    test.restart();
    // The first result is held by value, so it can still be compared after the restart.
    EXPECT_EQ(Fnd::KeychainStore::shared().keyFor("credentials", "key"), first);
}

TEST(KeychainStore, ADamagedFileIsLoggedAndReplacedByAnEmptyStore)
{
    // These are, in order, a file cut short, data that is not accepted as encoded bytes, an
    // account that is a number instead of text, and valid JSON without an items list.
    const char* damaged[] = {
        "{\"items\":[{\"service\":\"s\"",
        "{\"items\":[{\"service\":\"s\",\"account\":\"a\",\"data\":\"zz\"}]}",
        "{\"items\":[{\"service\":\"s\",\"account\":1,\"data\":\"00\"}]}",
        "{}",
    };
    for (auto* bytes : damaged) {
        TestSupport::TestEnvironment test;
        auto path = test.dataDir() / Fnd::KeychainStore::folderName / Fnd::KeychainStore::fileName;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the restart.
        std::ofstream(path) << bytes;
        TestSupport::LogCapture log;
        test.restart();
        auto& keychain = Fnd::KeychainStore::shared();
        // The lines are taken before the first read, so fetching the store must already have
        // reported the damage, and exactly once.
        auto lines = log.lines();
        EXPECT_EQ(keychain.read("s", "a"), std::nullopt) << bytes;
        ASSERT_EQ(lines.size(), 1u) << bytes;
        EXPECT_NE(lines[0].find("KeychainStore"), std::string::npos);
        EXPECT_EQ(keychain.add("s", "a", "fresh"), KeychainStatus::Success);
        // A second restart shows that the new item was written over the damaged file and not just
        // held in memory.
        test.restart();
        EXPECT_EQ(Fnd::KeychainStore::shared().read("s", "a"), "fresh");
    }
}

}
