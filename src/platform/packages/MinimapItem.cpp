#include "platform/packages/MinimapItem.h"

#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"

namespace engine {

void MinimapItem::describe(TypeBuilder<MinimapItem>& t) {
    MM_FIELDS(t, icon, color);
    t.readOnly<bool>("shown", [](const MinimapItem& m) { return m.shown(); });
    MM_OPS(t, remove);
}

// The map may be hidden with its HUD (during a form switch); markers that appear then
// still belong on it.
void MinimapItem::onEnable() {
    if (removed_) return;
    shown_ = true;
    if (auto* map = world().findObjectOfType<MinimapController>(true)) map->addItem(*this);
}

void MinimapItem::onDisable() {
    hide();
}

void MinimapItem::remove() {
    removed_ = true;
    hide();
}

void MinimapItem::hide() {
    shown_ = false;
    if (auto* map = world().findObjectOfType<MinimapController>(true)) map->removeItem(*this);
}

}  // namespace engine
