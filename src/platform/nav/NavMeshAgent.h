#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/nav/NavMesh.h"

namespace engine {

class NavMesh;

// Moves its object along paths on the world's navigation mesh, in the per-frame part of the
// loop with the frame's scaled time: it accelerates towards `speed` along the path's
// corners, brakes to stop at the destination (within `stoppingDistance`; with
// `autoBraking` it slows down in time to stop there), keeps to the mesh surface and turns
// about Y towards where it goes at `angularSpeed` degrees per second.
//
// The agent counts as on the mesh when mesh lies within `radius` across and `height` up or
// down of its position; it then snaps onto it. A disabled agent (or hidden object) does not
// move and keeps its path; one moved from outside re-plans from where it was put.
class NavMeshAgent : public Component {
    MM_COMPONENT(NavMeshAgent, Component)

  public:
    static void describe(TypeBuilder<NavMeshAgent>& t);

    ~NavMeshAgent() override;

    // The end of the current path (the reachable mesh point nearest to what was asked), or
    // the agent's position without one.
    Vec3 destination() const;
    // Plans a path from the agent to the mesh point nearest `target`. Without one (the
    // agent or the target is off the mesh, or there is no mesh) the agent has no path and
    // this returns false.
    bool setDestination(Vec3 target);
    void resetPath();

    bool isStopped() const { return isStopped_; }
    // A stopped agent slows down by `acceleration` and holds; it keeps its path.
    void setStopped(bool stopped) { isStopped_ = stopped; }

    bool isOnNavMesh() const;
    bool hasPath() const { return hasPath_; }
    // Paths are computed at once.
    bool pathPending() const { return false; }
    // Along the path's remaining corners; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    // Where the agent is in its simulation: its position after its last move.
    Vec3 nextPosition() const;
    // Remaining path corners, the next one first.
    std::vector<Vec3> corners() const;

    // Moves the agent there at once (onto the mesh if it is near) and drops its path and
    // speed. False when there is no mesh near the point; the object is moved anyway.
    bool warp(Vec3 position);

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavMesh;

    Vec3 attachExtents() const { return {radius, height, radius}; }
    bool plan(NavMesh& mesh, Vec3 from);
    void clearPath();
    // One frame's move over `dt` scaled seconds.
    void move(NavMesh& mesh, float dt);

    std::vector<Vec3> corners_;
    size_t nextCorner_ = 0;
    Vec3 goal_;
    bool hasPath_ = false;
    bool partial_ = false;  // the path ends short of the goal
    int pathBuild_ = -1;    // the mesh build the path was planned on
    bool isStopped_ = false;
    float currentSpeed_ = 0;
    Vec3 velocity_;
    Vec3 lastPosition_;  // where the agent left its object
    bool placed_ = false;
    mutable NavHint hint_;  // the polygon it last stood on
};

}  // namespace engine
