/*
 * Routes pointers to controls and moves a selection between them. Each query lays the elements out
 * again at the size from setScreenSize, so hits follow the current arrangement. A press on a
 * control is stored in captures_ by pointer id, and later moves and the release go to that control
 * whatever lies under the pointer. Release and cancel drop the entry before calling the control.
 * The selection is held separately and cleared when a press lands on a control.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

UiControl* controlOn(const GameObject& o) {
    return o.getComponent<UiControl>();
}

bool catchesPointers(const GameObject& o) {
    for (const Graphic* g : o.getComponents<Graphic>()) {
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    }
    const UiControl* c = controlOn(o);
    // Tests enabled, not interactable, so a control that is shown but cannot be operated still
    // stops the pointer here.
    return c && c->isActiveAndEnabled();
}

}  // namespace

void UiEventSystem::setScreenSize(int fbWidth, int fbHeight) {
    // Kept at 1 or more so the layout gets no zero or negative size.
    width_ = std::max(fbWidth, 1);
    height_ = std::max(fbHeight, 1);
}

UiControl* UiEventSystem::hitTest(Vec2 pixel, bool* blocked) const {
    if (blocked) *blocked = false;
    const std::vector<UiElement> elements = collectUiElements(world_, width_, height_);
    const size_t first = firstUncovered(elements);
    // A modal dialog's veil covers the whole screen.
    if (blocked && first > 0) *blocked = true;
    // Walks down from the topmost element and stops at index `first`: with 10 elements and first =
    // 6, indices 9 to 6 are tried and 5 to 0 are out of reach.
    for (auto it = elements.rbegin(); it != elements.rend() - static_cast<std::ptrdiff_t>(first);
         ++it) {
        if (!rectContains(it->rect, pixel) || !catchesPointers(*it->object)) continue;
        if (blocked) *blocked = true;
        const GameObject& canvasObject = it->canvas->gameObject();
        // The nearest control decides alone: if it is not interactable the result is null, and no
        // control higher up is tried. The canvas object is itself checked before the climb ends.
        for (const Transform* t = &it->object->transform(); t; t = t->parent()) {
            if (UiControl* c = controlOn(t->gameObject())) return c->isInteractable() ? c : nullptr;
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

bool UiEventSystem::locate(const UiControl& control, int pointer, Vec2 pixel,
                           UiPointer* out) const {
    const std::optional<UiElement> element = elementOf(control.gameObject());
    if (!element) return false;
    *out = {pointer, pixel, element->rect, element->scale};
    return true;
}

bool UiEventSystem::pointerDown(int pointer, Vec2 pixel) {
    // A second press of the same id ends the first, so the control that held it still gets its up.
    if (captures_.count(pointer)) pointerUp(pointer, pixel);
    bool blocked = false;
    UiControl* control = hitTest(pixel, &blocked);
    if (control) {
        // Stored before the handler runs, so isPressed already counts this press inside
        // onPointerDown.
        captures_[pointer] = {Ref<UiControl>(*control)};
        selected_ = {};
        UiPointer event;
        if (locate(*control, pointer, pixel, &event)) control->onPointerDown(event);
    }
    return blocked;
}

bool UiEventSystem::pointerMove(int pointer, Vec2 pixel) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return false;
    UiControl* control = it->second.control.get();
    // The reference no longer resolves to a control, so the entry is dropped and the pointer
    // counts as free.
    if (!control) {
        captures_.erase(it);
        return false;
    }
    UiPointer event;
    // A control that stops being interactable gets no drags but keeps the pointer, so the result
    // is still true.
    if (control->isInteractable() && locate(*control, pointer, pixel, &event)) {
        control->onPointerDrag(event);
    }
    return true;
}

bool UiEventSystem::pointerUp(int pointer, Vec2 pixel) {
    auto it = captures_.find(pointer);
    if (it == captures_.end()) return false;
    const Ref<UiControl> held = it->second.control;
    // Erased before the handler runs, so isPressed below sees only the other pointers. With two
    // fingers on one control, lifting the first gives stillHeld true and lifting the second gives
    // false.
    captures_.erase(it);
    UiControl* control = held.get();
    if (!control) return true;
    UiPointer event;
    event.id = pointer;
    event.pixel = pixel;
    // hitTest returns null for a control that is not interactable, so one disabled during the
    // press gets over = false even with the pointer on it.
    event.over = hitTest(pixel) == control;
    event.stillHeld = isPressed(*control);
    control->onPointerUp(event);
    return true;
}

void UiEventSystem::cancelAll() {
    std::map<int, Capture> captures;
    // Emptied before any handler runs, so isPressed is false inside onPointerCancel and changes to
    // captures_ cannot disturb the loop.
    captures.swap(captures_);
    for (auto& [pointer, capture] : captures) {
        if (UiControl* control = capture.control.get()) control->onPointerCancel();
    }
}

bool UiEventSystem::isPressed(const Component& control) const {
    for (const auto& [pointer, capture] : captures_) {
        if (capture.control.get() == &control) return true;
    }
    return false;
}

std::vector<UiControl*> UiEventSystem::navigationCandidates() const {
    std::vector<UiControl*> out;
    const Canvas* top = nullptr;
    const std::vector<UiElement> elements = collectUiElements(world_, width_, height_);
    const size_t first = firstUncovered(elements);
    for (auto it = elements.rbegin(); it != elements.rend() - static_cast<std::ptrdiff_t>(first);
         ++it) {
        if (!it->canvas->navigable) continue;
        UiControl* candidate = nullptr;
        for (UiControl* c : it->object->getComponents<UiControl>()) {
            if (c->navigable() && c->isInteractable()) {
                candidate = c;
                break;
            }
        }
        if (!candidate) continue;
        // The first canvas from the top that yields a candidate is fixed here; candidates on other
        // canvases are passed over.
        if (!top) top = it->canvas;
        if (it->canvas == top) out.push_back(candidate);
    }
    // Back to painting order, so navigate starts with the candidate drawn first.
    std::reverse(out.begin(), out.end());
    return out;
}

UiControl* UiEventSystem::selected() const {
    UiControl* s = selected_.get();
    // selected_ is left as it is, so the selection comes back if the control becomes interactable
    // again.
    return s && s->isInteractable() ? s : nullptr;
}

bool UiEventSystem::navigate(int dx, int dy) {
    const std::vector<UiControl*> candidates = navigationCandidates();
    if (candidates.empty()) return false;
    UiControl* current = selected();
    // Without a usable selection among the candidates, the direction is ignored and the first
    // candidate is taken.
    if (!current || std::find(candidates.begin(), candidates.end(), current) == candidates.end()) {
        selected_ = Ref<UiControl>(*candidates.front());
        return true;
    }
    const Vec2 dir{static_cast<float>(dx), static_cast<float>(dy)};
    if (dir.sqrMagnitude() == 0) return false;
    const Vec2 unit = dir.normalized();
    const auto from = elementOf(current->gameObject());
    if (!from) return false;
    const Vec2 origin = rectCentre(from->rect);
    UiControl* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (UiControl* c : candidates) {
        if (c == current) continue;
        const auto e = elementOf(c->gameObject());
        if (!e) continue;
        const Vec2 v = rectCentre(e->rect) - origin;
        const float along = v.x * unit.x + v.y * unit.y;
        // Must lie more than one pixel ahead, which rules out controls behind or level with the
        // current one.
        if (along <= 1.0f) continue;
        // Moving right, a control at offset (100, 0) scores 100 and one at (60, 40) scores 60 + 2
        // * 40 = 140, so the first wins. On a tie the earlier candidate stays.
        const float across = std::abs(v.x * unit.y - v.y * unit.x);
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (!best) return false;
    selected_ = Ref<UiControl>(*best);
    return true;
}

bool UiEventSystem::submit() {
    UiControl* s = selected();
    return s && s->onSubmit();
}

}  // namespace engine
