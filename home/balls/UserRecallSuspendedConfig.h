#pragma once

#include "platform/render/Geometry.h"

// Where the returning-user ball starts; its position is never kept between processes.
class UserRecallSuspendedConfig {
public:
    UserRecallSuspendedConfig() = delete;
    // (W - 38, H - 106 - 140 - S).
    static Gfx::Point achiveSuspendedBallCenter();
    // Keeps nothing.
    static void saveSuspendedBallCenter(Gfx::Point) { }
};
