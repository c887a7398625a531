#include "platform/ui/UiDrawBuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {

constexpr Color kSelectedOutline{1.0f, 0.85f, 0.2f, 1.0f};

void drawElement(UiPainter& painter, const UiElement& e) {
    const GameObject& o = *e.object;
    const UiEventSystem* events = painter.events();
    const Selectable* selectable = o.getComponent<Selectable>();
    const Color tint = selectable ? selectable->stateColor(events && events->isPressed(*selectable))
                                  : Color::white();
    const std::vector<UiControl*> controls = o.getComponents<UiControl>();
    const bool touchLook = std::any_of(controls.begin(), controls.end(), [](const UiControl* c) {
        return c->isActiveAndEnabled() && c->standsInForPlainPanel();
    });
    bool drewGraphic = false;
    for (const Graphic* g : o.getComponents<Graphic>()) {
        if (!g->isActiveAndEnabled() || (touchLook && g->plainPanel())) continue;
        g->draw(painter, e, g->color * tint);
        drewGraphic = true;
    }
    for (const UiControl* c : controls) {
        if (!c->isActiveAndEnabled() || (drewGraphic && c->standsInForPlainPanel())) continue;
        c->draw(painter, e, tint);
    }
    if (const UiControl* s = events ? events->selected() : nullptr; s && &s->gameObject() == &o) {
        painter.outline(e.rect, std::max(2.0f, 3.0f * e.scale), kSelectedOutline);
    }
}

}  // namespace

void buildUiDrawList(const World& world, int fbWidth, int fbHeight, const UiDrawSources& sources,
                     UiDrawList& out) {
    UiPainter painter(sources, out);
    for (const UiElement& e : collectUiElements(world, fbWidth, fbHeight)) drawElement(painter, e);
}

}  // namespace engine
