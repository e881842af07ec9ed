#pragma once

#include "platform/render/Geometry.h"

// Where the steady-sign ball starts; its position is never kept between processes.
class StableSuspendedConfig {
public:
    StableSuspendedConfig() = delete;
    // (W - 38, H - 106 - 70 - S).
    static Gfx::Point achiveSuspendedBallCenter();
    // Keeps nothing.
    static void saveSuspendedBallCenter(Gfx::Point) { }
};
