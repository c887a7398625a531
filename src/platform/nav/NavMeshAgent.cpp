/*
 * Moves one object along a path on the world's navigation mesh. While enabled it is registered
 * with the mesh service, which calls move() on each update; setDestination() plans a path and
 * move() follows it. Each move plans again if the object was displaced or the mesh rebuilt, snaps
 * to the mesh, adjusts the speed, steps along the corners and writes the transform last.
 * lastPosition_, valid once placed_ is set, is how the agent tells its own moves from outside
 * ones.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavMesh.h"

namespace engine {

namespace {

// Farther than this from where the agent left its object means it was moved from outside.
constexpr float kMovedTolerance = 1e-3f;

}  // namespace

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    MM_FIELDS(t, speed, acceleration, angularSpeed, stoppingDistance, radius, height, autoBraking)
        .property<bool>(
            "isStopped", [](const NavMeshAgent& a) { return a.isStopped(); },
            [](NavMeshAgent& a, bool v) { a.setStopped(v); })
        .property<Vec3>(
            "destination", [](const NavMeshAgent& a) { return a.destination(); },
            [](NavMeshAgent& a, Vec3 v) { a.setDestination(v); })
        .readOnly<bool>("isOnNavMesh", [](const NavMeshAgent& a) { return a.isOnNavMesh(); })
        .readOnly<bool>("hasPath", [](const NavMeshAgent& a) { return a.hasPath(); })
        .readOnly<bool>("pathPending", [](const NavMeshAgent& a) { return a.pathPending(); })
        .readOnly<float>("remainingDistance",
                         [](const NavMeshAgent& a) { return a.remainingDistance(); })
        .readOnly<Vec3>("velocity", [](const NavMeshAgent& a) { return a.velocity(); });
    t.op("SetDestination", &NavMeshAgent::setDestination)
        .op("ResetPath", &NavMeshAgent::resetPath)
        .op("Warp", &NavMeshAgent::warp);
}

NavMeshAgent::~NavMeshAgent() {
    // Looks the service up without creating it, as onDisable() does, so tearing down a world does
    // not install a new one.
    if (auto* mesh = world().service<NavMesh>()) mesh->removeAgent(*this);
}

void NavMeshAgent::onEnable() {
    NavMesh::of(world()).addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* mesh = world().service<NavMesh>()) mesh->removeAgent(*this);
}

// Gives the end of the path, not goal_: it is snapped to the mesh, and for a partial path it is
// where that path stops.
Vec3 NavMeshAgent::destination() const {
    return hasPath_ ? corners_.back() : nextPosition();
}

bool NavMeshAgent::setDestination(Vec3 target) {
    goal_ = target;
    const Vec3 from = transform().position();
    // Recording the current position keeps the next move() from taking an earlier displacement as
    // new and planning a second time.
    lastPosition_ = from;
    placed_ = true;
    return plan(NavMesh::of(world()), from);
}

// Stops at once. clearPath() alone leaves the speed and velocity as they are.
void NavMeshAgent::resetPath() {
    clearPath();
    currentSpeed_ = 0;
    velocity_ = Vec3::zero();
}

// Can rebuild a dirty mesh, and refreshes hint_ although the method is const.
bool NavMeshAgent::isOnNavMesh() const {
    return NavMesh::of(world())
        .samplePosition(transform().position(), attachExtents(), hint_)
        .has_value();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float total = 0;
    Vec3 from = nextPosition();
    // Adds the leg to the next corner and the legs after it: from (0, 0, 0) with (3, 0, 0) and (3,
    // 0, 4) ahead, 3 + 4 = 7. With all corners passed it is 0.
    for (size_t i = nextCorner_; i < corners_.size(); ++i) {
        total += distance(from, corners_[i]);
        from = corners_[i];
    }
    return total;
}

Vec3 NavMeshAgent::nextPosition() const {
    return placed_ ? lastPosition_ : transform().position();
}

std::vector<Vec3> NavMeshAgent::corners() const {
    if (!hasPath_) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(nextCorner_), corners_.end()};
}

bool NavMeshAgent::warp(Vec3 position) {
    resetPath();
    const auto onMesh = NavMesh::of(world()).samplePosition(position, attachExtents(), hint_);
    // Off the mesh the object still goes to the exact position asked for, and the result is false.
    const Vec3 placed = onMesh.value_or(position);
    transform().setPosition(placed);
    lastPosition_ = placed;
    placed_ = true;
    return onMesh.has_value();
}

bool NavMeshAgent::plan(NavMesh& mesh, Vec3 from) {
    NavPath path = mesh.calculatePath(from, goal_, attachExtents(), &hint_);
    // Read after calculatePath(), which may itself rebuild the mesh. The speed is left alone, so
    // planning again on the way does not make the agent stutter.
    pathBuild_ = mesh.buildCount();
    if (path.status == NavPathStatus::Invalid) {
        clearPath();
        return false;
    }
    corners_ = std::move(path.corners);
    // The first corner is the agent's own (snapped) position.
    nextCorner_ = corners_.size() > 1 ? 1 : 0;
    partial_ = path.status == NavPathStatus::Partial;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::clearPath() {
    corners_.clear();
    nextCorner_ = 0;
    hasPath_ = false;
    partial_ = false;
}

void NavMeshAgent::move(NavMesh& mesh, float dt) {
    // A paused frame changes nothing, and the division by dt at the end needs a positive value.
    if (dt <= 0) return;
    Vec3 position = transform().position();
    const bool movedOutside = placed_ && distance(position, lastPosition_) > kMovedTolerance;
    // goal_ still holds the original target, so the new path aims there even if the old one was
    // partial.
    if (hasPath_ && (movedOutside || pathBuild_ != mesh.buildCount())) plan(mesh, position);

    const auto onMesh = mesh.samplePosition(position, attachExtents(), hint_);
    // Off the mesh the agent stands still but keeps its path, so it can go on once it is back.
    if (!onMesh) {
        currentSpeed_ = 0;
        velocity_ = Vec3::zero();
        lastPosition_ = position;
        placed_ = true;
        return;
    }
    const Vec3 start = *onMesh;
    position = start;

    // Desired speed: none when stopped, arrived or idle; with auto-braking no more than
    // lets the agent stop by `acceleration` at the stopping distance.
    const float remaining = hasPath_ ? remainingDistance() : 0;
    const float toStop = std::max(0.0f, remaining - stoppingDistance);
    float desired = hasPath_ && !isStopped_ && toStop > 0 ? speed : 0;
    // The speed from which `acceleration` stops within toStop, from v * v = 2 * a * d: with an
    // acceleration of 8 and 1 m left it is 4.
    const float brakeLimit = std::sqrt(2 * std::max(0.0f, acceleration) * toStop);
    if (autoBraking && hasPath_ && !isStopped_ && brakeLimit < desired) {
        desired = brakeLimit;
        // On the braking curve the speed follows it, which is itself a deceleration by
        // `acceleration` (up to the frame's step).
        currentSpeed_ = std::min(currentSpeed_, desired);
    }
    // Largest speed change this frame: an acceleration of 8 over 0.05 s allows 0.4. The clamp to
    // `desired` below prevents overshooting it.
    const float change = std::max(0.0f, acceleration) * dt;
    currentSpeed_ = currentSpeed_ < desired ? std::min(desired, currentSpeed_ + change)
                                            : std::max(desired, currentSpeed_ - change);
    if (!hasPath_) currentSpeed_ = 0;

    // Along the corners, never past the last one.
    float step = currentSpeed_ * dt;
    // Distance left over at a corner goes into the next leg: a step of 0.5 with the corner 0.2
    // away continues 0.3 beyond it. A gap of 0 takes the first branch, so the division never sees
    // it.
    while (hasPath_ && step > 0 && nextCorner_ < corners_.size()) {
        const Vec3 corner = corners_[nextCorner_];
        const float gap = distance(position, corner);
        if (gap <= step) {
            position = corner;
            step -= gap;
            ++nextCorner_;
        } else {
            position = position + (corner - position) * (step / gap);
            step = 0;
        }
    }
    // The straight line between corners can leave the surface on uneven ground, so the result is
    // snapped again; if nothing is found, the unsnapped position stands.
    if (const auto surface = mesh.samplePosition(position, attachExtents(), hint_)) {
        position = *surface;
    }
    lastPosition_ = position;
    placed_ = true;
    // Here plan() runs only for a partial path. A new path shorter than 0.05 means no progress is
    // left, and ending there prevents planning again on each update.
    if (hasPath_ && remainingDistance() < 1e-4f) {
        // A partial path may have been cut short by its buffers: try once more from here.
        if (!partial_ || !plan(mesh, position) || remainingDistance() < 0.05f) {
            clearPath();
            currentSpeed_ = 0;
        }
    }

    // Measured from the snapped start, so the correction onto the mesh counts neither as velocity
    // nor as a direction to face.
    const Vec3 moved = position - start;
    const Vec3 flat{moved.x, 0, moved.z};
    // Compares squares: moves under 0.0001 across the ground give no dependable heading, so the
    // rotation stays.
    if (flat.sqrMagnitude() > 1e-8f) {
        Transform& t = transform();
        t.setRotation(Quat::rotateTowards(t.rotation(), Quat::lookRotation(flat),
                                          std::max(0.0f, angularSpeed) * dt));
    }
    velocity_ = moved / dt;
    transform().setPosition(position);
}

}  // namespace engine
