#pragma once

#include <cstddef>

namespace ZenthoApp {

// malloc's settings for the client process, made at its start while it has one thread.
class HeapSettings {
public:
    // A block of at least this size (a frame, a decoded picture, a page's pixels) is a mapping
    // of its own, given back when freed, whatever blocks were freed before it.
    static constexpr std::size_t mappedBlockBytes = 256 * 1024;

    static void apply();
};

}
