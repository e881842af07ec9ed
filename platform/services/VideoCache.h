#pragma once

#include <cstdint>

namespace Svc {

// The video player's cache proxy: the bytes of the videos it keeps on disk. The shared one is
// the players' own disk cache where the players are the ones over libmpv, else the stand-in.
class VideoCache {
public:
    virtual ~VideoCache() = default;

    static VideoCache& shared();

    virtual std::uint64_t totalCacheLength() const = 0;
    virtual void deleteAllCaches() = 0;
};

}
