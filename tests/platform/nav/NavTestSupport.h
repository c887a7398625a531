#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"

namespace navtest {

using namespace engine;

inline constexpr float kFrame = 1.0f / 60.0f;

// A 100 x 100 m ground with its top at y = 0 and, optionally, a 20 m wide wall across the
// middle (x in [-10, 10], z in [-0.5, 0.5]).
class NavFixture : public ::testing::Test {
  protected:
    GameObject& addBox(const std::string& name, Vec3 position, Vec3 size, bool walkable = true) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        auto& source = o.addComponent<NavMeshSource>();
        source.size = size;
        source.walkable = walkable;
        return o;
    }
    GameObject& addGround() { return addBox("ground", {0, -0.5f, 0}, {100, 1, 100}); }
    GameObject& addWall() { return addBox("wall", {0, 1.5f, 0}, {20, 3, 1}); }
    NavMeshAgent& addAgent(Vec3 position) {
        GameObject& o = world.createObject("agent");
        o.transform().setPosition(position);
        return o.addComponent<NavMeshAgent>();
    }
    static Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

    World world;
};

}  // namespace navtest
