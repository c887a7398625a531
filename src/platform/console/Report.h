#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class World;

// The run report written at exit: one JSON object with the keys below, in this order.
// The engine fills what it knows (scene, frames, sim_seconds, wall_seconds); the game's
// keys stay null until the game fills them through the hook.
class Report {
  public:
    using Json = nlohmann::ordered_json;
    using GameHook = std::function<void(World&, Json&)>;

    static Json build(World& world, double wallSeconds, const GameHook& hook = {});

    // "-" writes to `stdoutStream`; otherwise the file is replaced whole (written beside it,
    // then renamed), so a reader never sees half a report. False, with the reason in
    // *error, when it cannot be written.
    static bool write(const Json& report, const std::string& target, std::ostream& stdoutStream,
                      std::string* error);
};

}  // namespace engine
