// makeLoop's location steps, up to the largest coordinate.
#include <gtest/gtest.h>

#include "methods/movie/loop_point.h"

using pellumor::methods::nextLoopCoordinate;

TEST(LoopPoint, StepsByFiveAndStopsAtTheLargestCoordinateWithoutOverflow) {
    EXPECT_EQ(nextLoopCoordinate(200), 205);
    EXPECT_EQ(nextLoopCoordinate(-3), 2);
    // INT32_MAX - 5 is the last start from which a full step fits. From INT32_MAX - 4 on, a plain
    // addition would overflow, so the result stays at the maximum.
    EXPECT_EQ(nextLoopCoordinate(INT32_MAX - 5), INT32_MAX);
    EXPECT_EQ(nextLoopCoordinate(INT32_MAX - 4), INT32_MAX);
    EXPECT_EQ(nextLoopCoordinate(INT32_MAX), INT32_MAX);
}
