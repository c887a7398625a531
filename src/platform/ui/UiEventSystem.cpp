#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace engine {
namespace {

Component* controlOn(const GameObject& o) {
    if (auto* c = o.getComponent<Button>()) return c;
    if (auto* c = o.getComponent<Slider>()) return c;
    if (auto* c = o.getComponent<OnScreenJoystick>()) return c;
    if (auto* c = o.getComponent<OnScreenButton>()) return c;
    return nullptr;
}

bool catchesPointers(const GameObject& o) {
    for (const Graphic* g : o.getComponents<Graphic>()) {
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    }
    const Component* c = controlOn(o);
    return c && c->isActiveAndEnabled();
}

bool operable(const Component& c) {
    if (const auto* s = dynamic_cast<const Selectable*>(&c)) return s->isInteractable();
    return c.isActiveAndEnabled();
}

Vec2 centreOf(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

void UiEventSystem::setScreenSize(int fbWidth, int fbHeight) {
    width_ = std::max(fbWidth, 1);
    height_ = std::max(fbHeight, 1);
}

Component* UiEventSystem::hitTest(Vec2 pixel, bool* blocked) const {
    if (blocked) *blocked = false;
    const std::vector<UiElement> elements = collectUiElements(world_, width_, height_);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!rectContains(it->rect, pixel) || !catchesPointers(*it->object)) continue;
        if (blocked) *blocked = true;
        const GameObject& canvasObject = it->canvas->gameObject();
        for (const Transform* t = &it->object->transform(); t; t = t->parent()) {
            if (Component* c = controlOn(t->gameObject())) return operable(*c) ? c : nullptr;
            if (&t->gameObject() == &canvasObject) break;
        }
        return nullptr;
    }
    return nullptr;
}

std::optional<UiElement> UiEventSystem::elementOf(const GameObject& object) const {
    for (const UiElement& e : collectUiElements(world_, width_, height_)) {
        if (e.object == &object) return e;
    }
    return std::nullopt;
}

void UiEventSystem::drive(Component& control, Vec2 pixel, bool first) {
    const std::optional<UiElement> element = elementOf(control.gameObject());
    if (!element) return;
    if (auto* slider = dynamic_cast<Slider*>(&control)) {
        const Rect& r = element->rect;
        if (!slider->isInteractable() || r.width <= 0 || r.height <= 0) return;
        // Taller than wide: vertical, as it is drawn.
        const float t = r.height > r.width ? std::clamp((pixel.y - r.y) / r.height, 0.0f, 1.0f)
                                           : std::clamp((pixel.x - r.x) / r.width, 0.0f, 1.0f);
        slider->setValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
    } else if (auto* stick = dynamic_cast<OnScreenJoystick*>(&control)) {
        // The stick measures from its own idea of its centre; hand it the pointer's offset
        // from the centre as laid out on this screen, so both agree whatever the aspect.
        const float s = element->scale > 0 ? element->scale : 1.0f;
        const Vec2 offset = (pixel - centreOf(element->rect)) / s;
        const Vec2 at = canvasCentreOf(stick->gameObject()) + offset;
        if (first) {
            stick->press(at);
        } else {
            stick->drag(at);
        }
    } else if (auto* button = dynamic_cast<OnScreenButton*>(&control)) {
        if (first) button->pointerDown();
    }
}

bool UiEventSystem::pointerDown(int pointer, Vec2 pixel) {
    if (captures_.count(pointer)) pointerUp(pointer, pixel);
    bool blocked = false;
    Component* control = hitTest(pixel, &blocked);
    if (control) {
        captures_[pointer] = {Ref<Component>(*control)};
        selected_ = {};
        drive(*control, pixel, true);
    }
    return blocked;
}

bool UiEventSystem::pointerMove(int pointer, Vec2 pixel) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return false;
    Component* control = it->second.control.get();
    if (!control) {
        captures_.erase(it);
        return false;
    }
    if (!dynamic_cast<Button*>(control)) drive(*control, pixel, false);
    return true;
}

bool UiEventSystem::pointerUp(int pointer, Vec2 pixel) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return false;
    const Ref<Component> held = it->second.control;
    captures_.erase(it);
    Component* control = held.get();
    if (!control) return true;
    if (auto* button = dynamic_cast<Button*>(control)) {
        if (hitTest(pixel) == button) button->press();
    } else if (auto* stick = dynamic_cast<OnScreenJoystick*>(control)) {
        stick->release();
    } else if (auto* screenButton = dynamic_cast<OnScreenButton*>(control)) {
        if (!isPressed(*screenButton)) screenButton->pointerUp();
    }
    return true;
}

void UiEventSystem::cancelAll() {
    std::map<int, Capture> captures;
    captures.swap(captures_);
    for (auto& [pointer, capture] : captures) {
        Component* control = capture.control.get();
        if (auto* stick = dynamic_cast<OnScreenJoystick*>(control)) stick->release();
        if (auto* button = dynamic_cast<OnScreenButton*>(control)) button->pointerUp();
    }
}

bool UiEventSystem::isPressed(const Component& control) const {
    for (const auto& [pointer, capture] : captures_) {
        if (capture.control.get() == &control) return true;
    }
    return false;
}

std::vector<Selectable*> UiEventSystem::navigationCandidates() const {
    std::vector<Selectable*> out;
    const Canvas* top = nullptr;
    const std::vector<UiElement> elements = collectUiElements(world_, width_, height_);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto* button = it->object->getComponent<Button>();
        if (!button || !button->isInteractable() || !it->canvas->navigable) continue;
        if (!top) top = it->canvas;
        if (it->canvas == top) out.push_back(button);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

Selectable* UiEventSystem::selected() const {
    Selectable* s = selected_.get();
    return s && s->isInteractable() ? s : nullptr;
}

bool UiEventSystem::navigate(int dx, int dy) {
    const std::vector<Selectable*> candidates = navigationCandidates();
    if (candidates.empty()) return false;
    Selectable* current = selected();
    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        selected_ = Ref<Selectable>(*candidates.front());
        return true;
    }
    const Vec2 dir{static_cast<float>(dx), static_cast<float>(dy)};
    if (dir.sqrMagnitude() == 0) return false;
    const Vec2 unit = dir.normalized();
    const auto from = elementOf(current->gameObject());
    if (!from) return false;
    const Vec2 origin = centreOf(from->rect);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* c : candidates) {
        if (c == current) continue;
        const auto e = elementOf(c->gameObject());
        if (!e) continue;
        const Vec2 v = centreOf(e->rect) - origin;
        const float along = v.x * unit.x + v.y * unit.y;
        if (along <= 1.0f) continue;
        const float across = std::abs(v.x * unit.y - v.y * unit.x);
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (!best) return false;
    selected_ = Ref<Selectable>(*best);
    return true;
}

bool UiEventSystem::submit() {
    Selectable* s = selected();
    auto* button = dynamic_cast<Button*>(s);
    return button && button->press();
}

}  // namespace engine
