#include "app/HeapSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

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

}
