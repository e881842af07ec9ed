#include "app/HeapSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

namespace AppHeapSettingsTests {

using ZenthoApp::HeapSettings;

// Whether a block of `bytes` is a mapping of its own while it is held, and given back when freed.
bool mappedOnItsOwn(std::size_t bytes)
{
    auto before = ::mallinfo2();
    void* volatile block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    auto held = ::mallinfo2();
    std::free(block);
    auto after = ::mallinfo2();
    return held.hblks == before.hblks + 1 && held.hblkhd >= before.hblkhd + bytes && after.hblks == before.hblks;
}

// More than the heap's free memory: no hole and no top of the heap can take it.
std::size_t beyondTheHeapsFreeMemory(std::size_t bytes) { return ::mallinfo2().fordblks + bytes; }

TEST(HeapSettings, LargeBlocksStayMappingsAfterALargerOneIsFreed)
{
    HeapSettings::apply();
    // A mapped block freed of a frame's size would raise malloc's own threshold above it.
    std::size_t frameBytes = beyondTheHeapsFreeMemory(8 << 20);
    void* volatile frame = std::malloc(frameBytes);
    std::memset(frame, 1, frameBytes);
    std::free(frame);
    struct Case {
        std::size_t bytes;
        bool mapped;
    };
    for (auto [bytes, mapped] : { Case { beyondTheHeapsFreeMemory(HeapSettings::mappedBlockBytes), true },
             Case { beyondTheHeapsFreeMemory(1 << 20), true }, Case { beyondTheHeapsFreeMemory(5 << 20), true },
             Case { 64 << 10, false } }) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(mappedOnItsOwn(bytes), mapped);
    }
}

// The number of malloc arenas the process has made.
std::size_t arenaCount()
{
    char* text = nullptr;
    std::size_t length = 0;
    FILE* out = ::open_memstream(&text, &length);
    ::malloc_info(0, out);
    std::fclose(out);
    std::string info(text, length);
    std::free(text);
    std::size_t count = 0;
    for (auto at = info.find("<heap nr="); at != std::string::npos; at = info.find("<heap nr=", at + 1))
        ++count;
    return count;
}

TEST(HeapSettings, ThreadsShareTwoArenas)
{
    HeapSettings::apply();
    auto before = arenaCount();
    // Threads that allocate at once: each would be given an arena of its own up to malloc's limit.
    constexpr int threads = 6;
    std::barrier allocated(threads);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) {
        running.emplace_back([&] {
            void* volatile block = std::malloc(64);
            allocated.arrive_and_wait();
            std::free(block);
        });
    }
    for (auto& thread : running)
        thread.join();
    EXPECT_LE(arenaCount(), std::max<std::size_t>(before, 2));
}

}
