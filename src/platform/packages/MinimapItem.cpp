#include "platform/packages/MinimapItem.h"

#include "platform/core/World.h"
#include "platform/packages/MinimapController.h"

namespace engine {

void MinimapItem::describe(TypeBuilder<MinimapItem>& t) {
    t.field("icon", &MinimapItem::icon).field("color", &MinimapItem::color);
    t.readOnly<bool>("shown", [](const MinimapItem& m) { return m.shown(); });
    t.op("remove", &MinimapItem::remove);
}

void MinimapItem::onEnable() {
    if (removed_) return;
    shown_ = true;
    if (auto* map = world().findObjectOfType<MinimapController>()) map->addItem(*this);
}

void MinimapItem::onDisable() { hide(); }

void MinimapItem::remove() {
    removed_ = true;
    hide();
}

void MinimapItem::hide() {
    shown_ = false;
    if (auto* map = world().findObjectOfType<MinimapController>()) map->removeItem(*this);
}

}  // namespace engine
