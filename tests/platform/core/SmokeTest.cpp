/*
 * Checks that an empty world steps and counts its frames.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

TEST(World, StepsAnEmptyScene) {
    engine::World world;
    world.advanceFrames(3);
    EXPECT_EQ(world.time().frameCount(), 3);
}
