#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

// The ad layer's one way of showing a message: a toast. Off a phone it writes the message to
// the log (exactly the text, under this class's name) and the window shows it at the bottom
// of the screen for its length. Nothing is queued, merged or rate-limited here.
class ToastHelper {
  public:
    static void ShowToast(engine::World& world, const std::string& toastMessage, bool isLong);
};

}  // namespace game
