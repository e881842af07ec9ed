#include "platform/services/VideoDiskCache.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace ServicesVideoDiskCacheTests {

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
    // Each part takes its bytes and a head line with the clip's size, the part's and the address.
    const std::uint64_t each = part.size() + std::to_string(9000).size() + 1 + std::to_string(part.size()).size() + 1 + url.size() + 1;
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

// A part whose file changed on disk is not trusted: it is removed unread, counted no more, and
// kept again when it is fetched again; whether it changed while the cache ran or before it
// started.
TEST_F(VideoDiskCacheTest, APartChangedOnDiskIsDroppedAndKeptAgain)
{
    const std::string url = "https://web.test/video/1.mp4";
    const std::string part(1000, 'v');
    struct Case {
        const char* change;
        std::function<void(const std::filesystem::path&)> apply;
        bool restart;
    };
    auto grow = [](const std::filesystem::path& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) + 64); };
    auto shrink = [](const std::filesystem::path& path) { std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1); };
    // The same size, with a head that claims more bytes than follow it.
    auto longer = [](const std::filesystem::path& path) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::string("9000 ").size());
        file << "9999";
    };
    // A part kept before parts had their length in their head.
    auto oldHead = [&](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "9000 " << url << "\n" << std::string(1005, 'v');
    };
    // A whole part of another length, as the cache would write one.
    auto replaced = [&](const std::filesystem::path& path) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "9000 2000 " << url << "\n" << std::string(2000, 'x');
    };
    const Case cases[] = {
        { "grown", grow, false },
        { "replaced by a longer part", replaced, false },
        { "grown before a start", grow, true },
        { "shrunk", shrink, false },
        { "shrunk before a start", shrink, true },
        { "head claims more", longer, false },
        { "head claims more before a start", longer, true },
        { "head without the length", oldHead, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.change);
        std::filesystem::remove_all(folder());
        auto cache = std::make_unique<Svc::VideoDiskCache>(folder(), 100000);
        cache->write(url, 0, 9000, part);
        cache->write(url, 1000, 9000, "other");
        const std::uint64_t before = cache->totalCacheLength();
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder()), {}), 2);
        std::filesystem::path changed;
        for (const auto& item : std::filesystem::directory_iterator(folder()))
            if (item.path().filename().string().ends_with("-0"))
                changed = item.path();
        ASSERT_FALSE(changed.empty());
        const std::uint64_t keptSize = std::filesystem::file_size(changed);
        test.apply(changed);
        if (test.restart)
            cache = std::make_unique<Svc::VideoDiskCache>(folder(), 100000);
        EXPECT_EQ(kept(*cache, url, 0), "(none)");
        EXPECT_FALSE(std::filesystem::exists(changed)) << "removed";
        EXPECT_EQ(cache->totalCacheLength(), before - keptSize);
        EXPECT_EQ(kept(*cache, url, 1000), "other/9000") << "the other part stays";
        cache->write(url, 0, 9000, part);
        EXPECT_EQ(kept(*cache, url, 0), part + "/9000") << "fetched again, kept again";
        EXPECT_EQ(cache->totalCacheLength(), before);
    }
}


// A part found on disk when the cache opens its folder that is larger than the cache could have
// kept is removed unread, however well its head agrees with its length (one a cache with a
// larger limit kept, or a sparse file of 6 GiB); one as large as the limit is kept.
TEST_F(VideoDiskCacheTest, APartLargerThanTheLimitIsDroppedUnreadWhenTheFolderOpens)
{
    const std::string url = "https://web.test/video/1.mp4";
    const std::uint64_t limit = 700000;
    // Writes a part at offset 0 whose head gives `length`; the bytes are a hole when `sparse`.
    auto plant = [&](std::uint64_t length, bool sparse) {
        Svc::VideoDiskCache writer(folder(), length + 1000);
        writer.write(url, 0, std::int64_t(length), std::string(sparse ? 1 : length, 'v'));
        for (const auto& item : std::filesystem::directory_iterator(folder())) {
            if (!sparse)
                return item.path();
            const std::string head = std::to_string(length) + " " + std::to_string(length) + " " + url + "\n";
            std::ofstream(item.path(), std::ios::binary | std::ios::trunc) << head;
            std::filesystem::resize_file(item.path(), head.size() + length);
            return item.path();
        }
        return std::filesystem::path();
    };
    struct Case {
        const char* part;
        std::uint64_t length;
        bool sparse;
        bool kept;
    };
    const std::string head = "  " + url + "\n";
    const Case cases[] = {
        { "kept by a larger cache", 1000000, false, false },
        { "just past the limit", limit - head.size() - 11, false, false },
        { "a sparse file of 6 GiB", 6ull << 30, true, false },
        { "as large as the limit", limit - head.size() - 12, false, true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.part);
        std::filesystem::remove_all(folder());
        const std::filesystem::path path = plant(test.length, test.sparse);
        ASSERT_FALSE(path.empty());
        ASSERT_EQ(std::filesystem::file_size(path) > limit, !test.kept);
        Svc::VideoDiskCache cache(folder(), limit);
        EXPECT_EQ(cache.totalCacheLength(), test.kept ? limit : 0);
        EXPECT_EQ(std::filesystem::exists(path), test.kept);
        std::string bytes;
        std::int64_t total = -1;
        EXPECT_EQ(cache.read(url, 0, bytes, total), test.kept);
        EXPECT_EQ(bytes.size(), test.kept ? test.length : 0);
    }
}

}
