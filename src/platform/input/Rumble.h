#pragma once

#include <optional>

namespace engine {

class World;

// Asks the player's gamepads to rumble; the window passes the request on to pads that can,
// and headless nothing takes it. Of several requests in a frame the strongest is kept.
class Rumble {
  public:
    struct Request {
        float low = 0;   // 0..1, the heavy motor
        float high = 0;  // 0..1, the light motor
        float seconds = 0;
    };

    static Rumble& of(World& world);

    void request(float low, float high, float seconds);
    // The pending request, once.
    std::optional<Request> take();

  private:
    std::optional<Request> pending_;
};

}  // namespace engine
