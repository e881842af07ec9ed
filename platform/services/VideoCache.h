#pragma once

#include <cstdint>

namespace Svc {

// The video player's cache proxy: the bytes of the videos it keeps on disk.
class VideoCache {
public:
    virtual ~VideoCache() = default;

    static VideoCache& shared();

    virtual std::uint64_t totalCacheLength() const = 0;
    virtual void deleteAllCaches() = 0;
};

}
