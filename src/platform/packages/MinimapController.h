#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace engine {

class MinimapItem;

// The HUD minimap: what it centres on and turns with, and the item markers on it. Drawn
// as a disc in its element: the target in the middle as an arrow pointing the way it faces
// (up, while the map turns with it), each marker where its object stands within `range`
// metres, and markers further out pinned to the rim.
class MinimapController : public Graphic {
    MM_COMPONENT(MinimapController, Graphic)

  public:
    static void describe(TypeBuilder<MinimapController>& t);

    // Null when no target was set or it was destroyed.
    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* target) { target_ = target; }

    // Markers currently on the map, in the order they appeared; dead ones are skipped.
    std::vector<MinimapItem*> items() const;
    void addItem(MinimapItem& item);
    void removeItem(MinimapItem& item);

    float range = 60.0f;
    // Up on the map is the way the target faces; off, up is the world's forward (+Z).
    bool rotateWithTarget = true;
    Color background{0.04f, 0.06f, 0.1f, 0.72f};
    Color rimColor{0.85f, 0.9f, 1.0f, 0.55f};
    Color playerColor{0.35f, 0.85f, 1.0f, 1.0f};

    // Where a world position falls on the map, in units of its radius from the centre (up
    // is +y); more than 1 away lies outside the map.
    Vec2 mapPoint(Vec3 world) const;

    void draw(UiPainter& painter, const UiElement& element, Color color) const override;

  private:
    Ref<GameObject> target_;
    std::vector<Ref<MinimapItem>> items_;
};

}  // namespace engine
