// Replays the committed fuzz corpus through the fuzz entry points, so every CI run checks
// the inputs the fuzzers once found interesting, with the regular compiler.

#include "fuzz/entries/FuzzEntries.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Entry = int (*)(const uint8_t*, size_t);

// The corpus name is both the folder under fuzz/corpus and the suffix of the test's name, so it
// has to be unique and made of letters, digits or underscores, as GoogleTest demands.
struct Target {
    const char* corpus;
    Entry entry;
};

class CorpusReplay : public testing::TestWithParam<Target> { };

TEST_P(CorpusReplay, EveryInputIsHandled)
{
    auto folder = TestSupport::sourceDir() / "fuzz/corpus" / GetParam().corpus;
    // A missing folder ends the test here, before the directory iterator would throw.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int replayed = 0;
    for (auto& file : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(file.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.path().filename().string());
        // A non-zero return is noted without leaving the loop, so the remaining files are still
        // replayed.
        EXPECT_EQ(GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++replayed;
    }
    // An empty folder would otherwise pass without having checked anything.
    EXPECT_GT(replayed, 0);
}

// The four picture folders share one entry. A new corpus folder is replayed only once it has a row
// here.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReplay,
    testing::Values(Target { "json", FuzzEntries::json }, Target { "url", FuzzEntries::url },
        Target { "reply", FuzzEntries::replyCleaner }, Target { "request", FuzzEntries::sandboxRequest },
        Target { "signedrequest", FuzzEntries::sandboxSignedRequest }, Target { "multipart", FuzzEntries::sandboxMultipart },
        Target { "staticpath", FuzzEntries::sandboxStaticPath }, Target { "credential", FuzzEntries::credentialOpen },
        Target { "html", FuzzEntries::html }, Target { "png", FuzzEntries::picture },
        Target { "jpeg", FuzzEntries::picture }, Target { "webp", FuzzEntries::picture },
        Target { "gif", FuzzEntries::picture }, Target { "rechargesocket", FuzzEntries::rechargeSocketMessage },
        Target { "incomingurl", FuzzEntries::incomingURL }),
    [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.corpus); });

}
