#pragma once

namespace engine {

struct DrawList;

// A component that adds shapes of its own to the 3D pass besides MeshRenderers (a
// world-space canvas's bar). DrawListBuilder asks every component of each shown object
// whether it is one, so layers above the renderer contribute without it knowing them.
class WorldDrawable {
  public:
    virtual ~WorldDrawable() = default;
    // Called once per drawn frame while the object is active.
    virtual void addToDrawList(DrawList& out) const = 0;
};

}  // namespace engine
