#include "platform/packages/MinimapController.h"

#include "platform/packages/MinimapItem.h"

namespace engine {

void MinimapController::describe(TypeBuilder<MinimapController>& t) {
    t.property<Ref<GameObject>>(
        "target", [](const MinimapController& m) { return Ref<GameObject>(m.target()); },
        [](MinimapController& m, const Ref<GameObject>& v) { m.setTarget(v.get()); });
}

std::vector<MinimapItem*> MinimapController::items() const {
    std::vector<MinimapItem*> out;
    for (const auto& item : items_) {
        if (MinimapItem* i = item.get()) out.push_back(i);
    }
    return out;
}

void MinimapController::addItem(MinimapItem& item) {
    for (const auto& existing : items_) {
        if (existing.get() == &item) return;
    }
    items_.emplace_back(&item);
}

void MinimapController::removeItem(MinimapItem& item) {
    std::erase_if(items_,
                  [&](const Ref<MinimapItem>& r) { return r.isNull() || r.get() == &item; });
}

}  // namespace engine
