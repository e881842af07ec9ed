#include "platform/services/VideoDiskCache.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

struct VideoDiskCacheTest : ::testing::Test {
    std::filesystem::path folder() const { return environment.root() / "video-cache"; }

    // The part at `offset` of `url`, or "(none)".
    static std::string kept(Svc::VideoDiskCache& cache, const std::string& url, std::int64_t offset)
    {
        std::string bytes;
        std::int64_t total = -1;
        if (!cache.read(url, offset, bytes, total))
            return "(none)";
        return bytes + "/" + std::to_string(total);
    }

    static mode_t mode(const std::filesystem::path& path)
    {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 0777;
    }

    TestSupport::TestEnvironment environment;
};

}

// Parts are found by clip and offset, with the clip's size; the folder and its files are the
// owner's only; the size counts every byte on disk, and clearing empties the folder.
TEST_F(VideoDiskCacheTest, KeepsPartsByClipAndOffsetInAPrivateFolder)
{
    Svc::VideoDiskCache cache(folder(), 100000);
    EXPECT_EQ(cache.totalCacheLength(), 0u);
    const std::string a = "https://web.test/video/1.mp4", b = "https://web.test/video/2.mp4";
    cache.write(a, 0, 9, "abcd");
    cache.write(a, 4, 9, "efghi");
    cache.write(b, 0, 3, "xyz");
    EXPECT_EQ(kept(cache, a, 0), "abcd/9");
    EXPECT_EQ(kept(cache, a, 4), "efghi/9");
    EXPECT_EQ(kept(cache, b, 0), "xyz/3");
    EXPECT_EQ(kept(cache, b, 4), "(none)");
    EXPECT_EQ(kept(cache, "https://web.test/video/3.mp4", 0), "(none)");
    // Written again: replaced, counted once.
    cache.write(b, 0, 3, "XYZ");
    EXPECT_EQ(kept(cache, b, 0), "XYZ/3");

    std::uint64_t onDisk = 0;
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(folder())) {
        onDisk += item.file_size();
        ++files;
        EXPECT_EQ(mode(item.path()), 0600u) << item.path();
    }
    EXPECT_EQ(files, 3);
    EXPECT_EQ(cache.totalCacheLength(), onDisk);
    EXPECT_EQ(mode(folder()), 0700u);

    // Another start finds what was kept.
    Svc::VideoDiskCache again(folder(), 100000);
    EXPECT_EQ(again.totalCacheLength(), onDisk);
    EXPECT_EQ(kept(again, a, 4), "efghi/9");

    again.deleteAllCaches();
    EXPECT_EQ(again.totalCacheLength(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder()));
    EXPECT_EQ(kept(again, a, 0), "(none)");
}

// Past its limit the folder drops the parts used longest ago (a read counts as a use) until it
// is within it; a part larger than the limit is not kept.
TEST_F(VideoDiskCacheTest, StaysWithinItsLimitDroppingThePartsUsedLongestAgo)
{
    const std::string url = "https://web.test/video/1.mp4";
    const std::string part(1000, 'v');
    // Each part takes its bytes and a head line with the size and address.
    const std::uint64_t each = part.size() + std::to_string(9000).size() + 1 + url.size() + 1;
    Svc::VideoDiskCache cache(folder(), 3 * each);
    cache.write(url, 0, 9000, part);
    cache.write(url, 1000, 9000, part);
    cache.write(url, 2000, 9000, part);
    EXPECT_EQ(cache.totalCacheLength(), 3 * each);
    EXPECT_NE(kept(cache, url, 0), "(none)"); // now the part at 1000 is the one used longest ago
    cache.write(url, 3000, 9000, part);
    EXPECT_EQ(cache.totalCacheLength(), 3 * each);
    EXPECT_EQ(kept(cache, url, 1000), "(none)");
    for (std::int64_t offset : { 0, 2000, 3000 })
        EXPECT_NE(kept(cache, url, offset), "(none)") << offset;

    cache.write(url, 4000, 9000, std::string(3 * each, 'w'));
    EXPECT_EQ(kept(cache, url, 4000), "(none)");
    EXPECT_EQ(cache.totalCacheLength(), 3 * each);

    // A part removed from the disk is gone from the count once looked for; the left-over file
    // of a stopped write is removed at the next start and not counted.
    std::filesystem::remove(std::filesystem::directory_iterator(folder())->path());
    std::ofstream(folder() / "0123456789abcdef-0.part") << "half";
    int missing = 0;
    for (std::int64_t offset : { 0, 2000, 3000 })
        missing += kept(cache, url, offset) == "(none)";
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(cache.totalCacheLength(), 2 * each);
    Svc::VideoDiskCache again(folder(), 3 * each);
    EXPECT_EQ(again.totalCacheLength(), 2 * each);
    EXPECT_FALSE(std::filesystem::exists(folder() / "0123456789abcdef-0.part"));
}
