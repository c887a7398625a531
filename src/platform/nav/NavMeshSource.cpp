#include "platform/nav/NavMeshSource.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"

namespace engine {

void NavMeshSource::describe(TypeBuilder<NavMeshSource>& t) {
    MM_FIELDS(t, size, walkable);
}

void NavMeshSource::appendTo(NavGeometry& geometry) const {
    const Transform& t = transform();
    geometry.addBox(
        size, [&t](Vec3 p) { return t.transformPoint(p); }, walkable);
}

void NavMeshSource::onEnable() {
    NavMesh::of(world()).markDirty();
}

void NavMeshSource::onDisable() {
    // Not NavMesh::of: the world may be shutting down, and an absent mesh has nothing to redo.
    if (auto* mesh = world().service<NavMesh>()) mesh->markDirty();
}

}  // namespace engine
