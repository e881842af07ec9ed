#pragma once

#include <cstdint>

namespace Fnd {

// The modes of the main run loop. The loop runs in Default, or in Tracking while a scroll
// view tracks a finger or decelerates. Common is not a mode the loop runs in: a source
// added for Common runs in both.
enum class RunLoopMode : std::uint8_t {
    Default = 1,
    Tracking = 2,
    Common = 3,
};

inline bool runLoopModeIncludes(RunLoopMode set, RunLoopMode mode)
{
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(mode)) != 0;
}

}
