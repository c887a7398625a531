#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace game {

// A waypoint marker: visible in the scene builder, not in play.
class Waypoint : public engine::Component {
    MM_COMPONENT(Waypoint, engine::Component)

  public:
    void start() override {
        if (auto* renderer = getComponent<engine::MeshRenderer>()) renderer->setEnabled(false);
    }
};

// Collects the scene's waypoint markers.
class WaypointManagers : public engine::Component {
    MM_COMPONENT(WaypointManagers, engine::Component)

  public:
    static void describe(engine::TypeBuilder<WaypointManagers>& t) { MM_FIELDS(t, Waypoints); }

    std::vector<engine::Ref<Waypoint>> Waypoints;

    void start() override {
        Waypoints.clear();
        for (Waypoint* w : world().findObjectsOfType<Waypoint>()) Waypoints.emplace_back(w);
    }
};

}  // namespace game
