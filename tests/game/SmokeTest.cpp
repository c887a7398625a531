/*
 * Passes when registering the game's types returns without a crash or exception.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"

TEST(GameTypes, Register) { game::registerGameTypes(); }
