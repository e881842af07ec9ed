#include "app/TourMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <sys/mman.h>

namespace AppTourMemoryTests {

using ZenthoApp::TourMemory;

TEST(TourMemory, CountsTheResidentPagesOfTheEngineLibrariesOnly)
{
    // Two mappings of WebKit, one of libmpv, one of FFmpeg; the client's own libraries, its heap
    // and an anonymous mapping are not counted, nor a field other than Rss.
    std::istringstream smaps(R"(5581e0a00000-5581e0c00000 r-xp 00000000 08:01 11 /work/build/app/zentho
Size:               2048 kB
Rss:                1500 kB
Pss:                1500 kB
7f0000000000-7f0001000000 r-xp 00000000 08:01 12                         /usr/lib/x86_64-linux-gnu/libwebkit2gtk-4.1.so.0.17.6
Size:              16384 kB
Rss:                4000 kB
Pss:                3000 kB
VmFlags: rd ex mr mw me
7f0001000000-7f0001100000 r--p 01000000 08:01 12                         /usr/lib/x86_64-linux-gnu/libwebkit2gtk-4.1.so.0.17.6
Rss:                 200 kB
7f0002000000-7f0002100000 rw-p 00000000 00:00 0
Rss:                 900 kB
7f0003000000-7f0003100000 r-xp 00000000 08:01 13                         /usr/lib/x86_64-linux-gnu/libmpv.so.2.1.0
Rss:                 300 kB
7f0004000000-7f0004100000 r-xp 00000000 08:01 14                         /usr/lib/x86_64-linux-gnu/libavcodec.so.59.37.100
Rss:                  25 kB
7f0005000000-7f0005100000 r-xp 00000000 08:01 15                         /usr/lib/x86_64-linux-gnu/libpango-1.0.so.0.5000.12
Rss:                 700 kB
5581e2000000-5581e3000000 rw-p 00000000 00:00 0                          [heap]
Rss:                8000 kB
)");
    EXPECT_DOUBLE_EQ(TourMemory::engineLibraryResidentKB(smaps), 4525);
}

TEST(TourMemory, CountsTheLibrariesMappedAfterTheClientsAsTheEngines)
{
    // The client's libraries noted from its maps; later the engines bring WebKit (by name) and
    // the graphics driver and its compiler (by not being the client's). A file that is no
    // library, the heap and anonymous memory stay the client's.
    std::istringstream maps(R"(5581e0a00000-5581e0c00000 r-xp 00000000 08:01 11 /work/build/app/zentho-client
7f0005000000-7f0005100000 r-xp 00000000 08:01 15                         /usr/lib/x86_64-linux-gnu/libpango-1.0.so.0.5000.12
7f0006000000-7f0006100000 r-xp 00000000 08:01 16                         /usr/lib/x86_64-linux-gnu/libcurl.so.4.8.0
7f0007000000-7f0007100000 rw-p 00000000 00:00 0
)");
    auto client = TourMemory::libraryPaths(maps);
    EXPECT_EQ(client, (std::set<std::string> { "/usr/lib/x86_64-linux-gnu/libcurl.so.4.8.0",
                          "/usr/lib/x86_64-linux-gnu/libpango-1.0.so.0.5000.12" }));
    std::string later = R"(7f0000000000-7f0001000000 r-xp 00000000 08:01 12                         /usr/lib/x86_64-linux-gnu/libwebkit2gtk-4.1.so.0.17.6
Rss:                4000 kB
7f0005000000-7f0005100000 r-xp 00000000 08:01 15                         /usr/lib/x86_64-linux-gnu/libpango-1.0.so.0.5000.12
Rss:                 700 kB
7f0006000000-7f0006100000 r-xp 00000000 08:01 16                         /usr/lib/x86_64-linux-gnu/libcurl.so.4.8.0
Rss:                 600 kB
7f0008000000-7f0009000000 r-xp 00000000 08:01 17                         /usr/lib/x86_64-linux-gnu/libLLVM-15.so.1
Rss:               44000 kB
7f000a000000-7f000a100000 r-xp 00000000 08:01 18                         /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
Rss:                6000 kB
7f000b000000-7f000b100000 r--p 00000000 08:01 19                         /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
Rss:                 300 kB
7f000c000000-7f000c100000 rw-s 00000000 00:01 20                         /SYSV00000000 (deleted)
Rss:                2700 kB
5581e2000000-5581e3000000 rw-p 00000000 00:00 0                          [heap]
Rss:                8000 kB
7f0007000000-7f0007100000 rw-p 00000000 00:00 0
Rss:                 900 kB
)";
    std::istringstream withClient(later);
    EXPECT_DOUBLE_EQ(TourMemory::engineLibraryResidentKB(withClient, client), 54000);
    // Without the client's libraries noted, only the names known count.
    std::istringstream byName(later);
    EXPECT_DOUBLE_EQ(TourMemory::engineLibraryResidentKB(byName), 4000);
}

TEST(TourMemory, KnowsTheEngineLibrariesByTheirFileNames)
{
    struct Row {
        const char* path;
        bool engine;
    };
    const Row rows[] = {
        { "/usr/lib/x86_64-linux-gnu/libwebkit2gtk-4.1.so.0", true },
        { "/usr/lib/x86_64-linux-gnu/libjavascriptcoregtk-4.1.so.0.5.8", true },
        { "/usr/lib/x86_64-linux-gnu/libgtk-3.so.0.2406.32", true },
        { "/usr/lib/x86_64-linux-gnu/libgdk-3.so.0", true },
        { "/usr/lib/x86_64-linux-gnu/libsoup-3.0.so.0", true },
        { "/usr/lib/x86_64-linux-gnu/libavformat.so.59", true },
        { "/usr/lib/x86_64-linux-gnu/libmpv.so.2", true },
        { "/usr/lib/x86_64-linux-gnu/libgstreamer-1.0.so.0", true },
        { "/usr/lib/x86_64-linux-gnu/libcairo.so.2", false },
        { "/usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0", false },
        { "/usr/lib/x86_64-linux-gnu/libcurl.so.4", false },
        { "/usr/share/fonts/truetype/libmpv-font.ttf", false }, // not a library
        { "libmpv.so.2", false },                                // not a mapped path
        { "/work/libwebkit2gtk-notes/zentho", false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TourMemory::isEngineLibrary(row.path), row.engine) << row.path;
}

// Zeroed data of this program: pages touched are counted as they become resident, and only
// for the objects picked.
unsigned char tourMemoryZeroedData[1 << 20];

TEST(TourMemory, CountsTheResidentZeroedDataOfTheObjectsPicked)
{
    auto isThisProgram = [](std::string_view path) { return path.ends_with("/test_app"); };
    double before = TourMemory::zeroedDataResidentKB(isThisProgram);
    for (size_t at = 0; at < sizeof tourMemoryZeroedData; at += 4096)
        tourMemoryZeroedData[at] = 1;
    double after = TourMemory::zeroedDataResidentKB(isThisProgram);
    EXPECT_GE(after - before, 1000);
    EXPECT_LE(after - before, 1024);
    EXPECT_EQ(TourMemory::zeroedDataResidentKB([](std::string_view) { return false; }), 0);
    // A loaded library picked by its real path (the C library's zeroed data is in use).
    EXPECT_GT(TourMemory::zeroedDataResidentKB([](std::string_view path) { return path.find("/libc.so") != std::string_view::npos; }), 0);
}

TEST(TourMemory, ReadsThisProcess)
{
    EXPECT_GT(TourMemory::peakResidentMB(), 1);
    EXPECT_GE(TourMemory::engineLibraryResidentMB(), 0);
}

// A round's peak is its own: 64 MB touched and given back raise the peak, which starts over
// from the resident memory now.
TEST(TourMemory, ThePeakStartsOver)
{
    constexpr std::size_t size = 64 << 20;
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, size);
    ::munmap(block, size);
    double raised = TourMemory::peakResidentMB();
    ASSERT_TRUE(TourMemory::resetPeak());
    EXPECT_LT(TourMemory::peakResidentMB(), raised - 48);
}

}
