/*
 * Records the game's progress: each progression event is stamped with the world's unscaled time,
 * logged, written to a file and kept in memory. One instance serves each world through of(), which
 * stores it as a world service. Events are taken whether or not initialize() has run.
 */
#include "platform/sdk/Analytics.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/JsonLines.h"

namespace engine {

Analytics& Analytics::of(World& world) {
    if (auto* analytics = world.service<Analytics>()) return *analytics;
    return world.setService(std::make_unique<Analytics>(world));
}

void Analytics::initialize() {
    if (initialized_) return;
    initialized_ = true;
    log::info("Analytics", "initialized");
}

std::filesystem::path Analytics::filePath() const {
    const auto& dir = world_.dataDirectory();
    // The empty path is the signal on which append() skips writing.
    return dir.empty() ? std::filesystem::path() : dir / kFileName;
}

void Analytics::progressionEvent(std::string status, std::string name) {
    AnalyticsEvent event{world_.time().unscaledTimePrecise(), "progression", std::move(status),
                         std::move(name)};
    log::info("Analytics", "progression " + event.status + ": " + event.name);
    // Has to come before the push_back, which moves the event's strings away.
    append(event);
    events_.push_back(std::move(event));
}

void Analytics::append(const AnalyticsEvent& event) {
    const std::filesystem::path path = filePath();
    if (path.empty()) return;
    // Keys in the order a reader expects them.
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["event"] = event.event;
    line["status"] = event.status;
    line["name"] = event.name;
    appendJsonLine(path, line, "Analytics", "event");
}

}  // namespace engine
