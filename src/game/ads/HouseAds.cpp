/*
 * Builds the list of adverts for the game itself: five fixed ones for its modes, followed by one
 * for each robot after the first. The list is made afresh on each call and returned by value, so a
 * caller may change its copy freely.
 */
#include "game/ads/HouseAds.h"

#include <string>

#include "game/progress/PrefKeys.h"

namespace game {

std::vector<engine::HouseAd> houseAds() {
    const std::string advertiser = "Mechamorph";
    std::vector<engine::HouseAd> ads = {
        {"CLASSIC MODE: LEVEL 12",
         "Fifty levels of robot soldiers and enemy cars",
         advertiser,
         "PLAY NOW",
         "robot",
         {0.12f, 0.32f, 0.72f, 1}},
        {"AIR MODE: LEVEL 23",
         "Breathe fire from the sky as the dragon",
         advertiser,
         "FLY NOW",
         "dragon",
         {0.75f, 0.36f, 0.1f, 1}},
        {"TANK MODE: LEVEL 7",
         "Stomp the enemy cars flat as the dino",
         advertiser,
         "STOMP NOW",
         "dino",
         {0.16f, 0.5f, 0.24f, 1}},
        {"FREE MODE",
         "Endless waves: how far can you go?",
         advertiser,
         "PLAY NOW",
         "car",
         {0.45f, 0.18f, 0.6f, 1}},
        {"ADVANCED MODE: LEVEL 3",
         "Three new enemy sets to beat",
         advertiser,
         "PLAY NOW",
         "crosshair",
         {0.6f, 0.12f, 0.16f, 1}},
    };
    // The robots on sale, with their price.
    for (size_t i = 1; i < kRobotSelections.size(); ++i) {
        // The index counts from zero and the title from one, so i = 1 gives "ROBOT 2: " and that
        // entry's unlockCost. Starting at 1 leaves out the first robot, and a table with one entry
        // or none adds nothing.
        ads.push_back({"ROBOT " + std::to_string(i + 1) + ": " +
                           std::to_string(kRobotSelections[i].unlockCost) + " COINS",
                       "A car, a flyer and a beast in one machine",
                       advertiser,
                       "UNLOCK",
                       "robot",
                       {0.55f, 0.45f, 0.08f, 1}});
    }
    return ads;
}

}  // namespace game
