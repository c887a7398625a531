#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFont.h"

namespace uitest {

// A stretched canvas root, as scenes build them.
inline engine::GameObject& canvas(engine::World& world, const std::string& name, int order) {
    engine::GameObject& o = world.createObject(name);
    o.addComponent<engine::Canvas>().sortingOrder = order;
    return o;
}

// A child element centred at `position` (reference pixels from the parent's centre).
inline engine::GameObject& element(engine::GameObject& parent, const std::string& name,
                                   engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& o = parent.world().createObject(name, &parent.transform());
    auto& r = o.addComponent<engine::RectTransform>();
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

// The UI font, loaded once; tests of text skip when the machine lacks it.
inline const engine::UiFont* font() {
    static std::optional<engine::UiFont> loaded = [] {
        std::string error;
        return engine::UiFont::load(engine::kDefaultUiFontPath, &error);
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace uitest
