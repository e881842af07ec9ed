#pragma once

#include "platform/render/Geometry.h"

// Where the customer-service ball starts; its position is never kept between processes.
class SuspendedConfig {
public:
    SuspendedConfig() = delete;
    // (W - 38, H - 106 - S).
    static Gfx::Point achiveSuspendedBallCenter();
    // Keeps nothing.
    static void saveSuspendedBallCenter(Gfx::Point) { }
};
