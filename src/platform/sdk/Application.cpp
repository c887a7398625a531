/*
 * Builds the address of the game's store page and passes a logged quit request to the world.
 */
#include "platform/sdk/Application.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

std::string storePageUrl() {
    return "market://details?id=" + std::string(kApplicationId);
}

void Application::Quit(World& world) {
    log::info("Application", "quit");
    world.quit();
}

}  // namespace engine
