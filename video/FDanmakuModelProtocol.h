#pragma once

// A text waiting to fly over the danmaku lanes.
class FDanmakuModelProtocol {
public:
    virtual ~FDanmakuModelProtocol() = default;
    // The clock value from which the text may start, in seconds.
    virtual double beginTime() const = 0;
    // Seconds from entering at the right edge to having left at the left edge.
    virtual double liveTime() const = 0;
};
