// Where makeLoop places its sprite from frame to frame.
#pragma once

#include <cstdint>

namespace pellumor::methods {

constexpr int32_t kLoopStart = 200;
constexpr int32_t kLoopStep = 5;

// Frame k + 1's coordinate is kLoopStep past frame k's. At the largest coordinate it stays
// there: a very long loop never overflows.
constexpr int32_t nextLoopCoordinate(int32_t coordinate) {
    return coordinate > INT32_MAX - kLoopStep ? INT32_MAX : coordinate + kLoopStep;
}

}  // namespace pellumor::methods
