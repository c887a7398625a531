#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Static triangle geometry: level meshes and terrain. It follows its transform like any
// static collider; under a rigidbody it moves with the object but does not take part in
// that body's collisions (moving concave shapes are not simulated).
class MeshCollider final : public Collider {
    MM_COMPONENT(MeshCollider, Collider)

  public:
    static void describe(TypeBuilder<MeshCollider>& t);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Three indices per triangle. A mesh with an index out of range or a count that is not
    // a multiple of three is refused with a logged error and collides with nothing.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    // A height field as triangles: `heights` row by row (`columns` per row, along X then
    // Z), `cellSize` metres apart, starting at the object's origin.
    void setTerrain(const std::vector<float>& heights, int columns, float cellSize);

    ColliderShape shape() const override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
