/*
 * Turns a world's laid-out elements into triangles, in the order collectUiElements returns them,
 * so later elements paint over earlier ones. One painter carries the sources, the output list and
 * the screen rectangle through the pass. Pressed and selected states come from the painter's event
 * system and are skipped when it has none.
 */
#include "platform/ui/UiDrawBuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {

constexpr Color kSelectedOutline{1.0f, 0.85f, 0.2f, 1.0f};

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

void drawElement(UiPainter& painter, const UiElement& e) {
    const GameObject& o = *e.object;
    const UiEventSystem* events = painter.events();
    if (const auto* modal = o.getComponent<ModalPanel>(); modal && modal->isActiveAndEnabled()) {
        // Fills the screen rather than the element's rectangle, and comes first so the dialog's
        // own graphics land on top.
        painter.quad(painter.screen(), SpriteAtlas::Kind::Solid, faded(modal->dimColor, e.alpha));
    }
    const Selectable* selectable = o.getComponent<Selectable>();
    const Color tint =
        faded(selectable ? selectable->stateColor(events && events->isPressed(*selectable))
                         : Color::white(),
              e.alpha);
    const std::vector<UiControl*> controls = o.getComponents<UiControl>();
    const bool touchLook = std::any_of(controls.begin(), controls.end(), [](const UiControl* c) {
        return c->isActiveAndEnabled() && c->standsInForPlainPanel();
    });
    // Stays false when the touch look removed every graphic: an object with just a plain panel and
    // a touch control skips the panel, so the control draws its default look.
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
        // The outline is at least 2 pixels thick: at scale 0.5, 1.5 is raised to 2.
        painter.outline(e.rect, std::max(2.0f, 3.0f * e.scale), faded(kSelectedOutline, e.alpha));
    }
}

}  // namespace

void buildUiDrawList(const World& world, int fbWidth, int fbHeight, const UiDrawSources& sources,
                     UiDrawList& out) {
    UiPainter painter(sources, out,
                      {0, 0, static_cast<float>(fbWidth), static_cast<float>(fbHeight)});
    for (const UiElement& e : collectUiElements(world, fbWidth, fbHeight)) drawElement(painter, e);
}

}  // namespace engine
