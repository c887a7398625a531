/*
 * Stores triangle geometry, given directly or generated from a height grid, and lends it to the
 * simulation as a shape. Both ways end in setMesh, which replaces the lists and reports the
 * change.
 */
#include "platform/physics/MeshCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.readOnly<std::vector<Vec3>>("vertices", [](const MeshCollider& c) { return c.vertices(); });
    t.readOnly<std::vector<int>>("indices", [](const MeshCollider& c) { return c.indices(); });
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::setTerrain(const std::vector<float>& heights, int columns, float cellSize) {
    // The guard avoids dividing by zero. Seven heights in 3 columns give 2 rows, and 2 * 3 != 7
    // refuses the incomplete row.
    const int rows = columns > 0 ? static_cast<int>(heights.size()) / columns : 0;
    if (columns < 2 || rows < 2 || static_cast<size_t>(rows) * columns != heights.size()) {
        log::error("MeshCollider", "a terrain needs at least 2 x 2 heights in full rows of " +
                                       std::to_string(columns) + " (object '" +
                                       gameObject().name() + "')");
        return;
    }
    std::vector<Vec3> vertices;
    vertices.reserve(heights.size());
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            vertices.push_back({x * cellSize, heights[z * columns + x], z * cellSize});
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<size_t>(rows - 1) * (columns - 1) * 6);
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            // In a grid 3 wide, the first cell has a=0, b=1, c=3, d=4 and gives triangles 0,3,1
            // and 1,3,4, both wound the same way.
            const int a = z * columns + x;
            const int b = a + 1;
            const int c = a + columns;
            const int d = c + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    setMesh(std::move(vertices), std::move(indices));
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // Borrowed pointers, valid while this collider lives; setMesh changes what they show.
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace engine
