#include "platform/ui/UiDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/packages/CarPedal.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiText.h"

namespace engine {
namespace {

constexpr Color kSelectedOutline{1.0f, 0.85f, 0.2f, 1.0f};
constexpr float kPanelCorner = 12.0f;  // reference pixels

Rect subRect(const Rect& outer, const Rect& unit) {
    return {outer.x + unit.x * outer.width, outer.y + unit.y * outer.height,
            unit.width * outer.width, unit.height * outer.height};
}

class Builder {
  public:
    Builder(const UiDrawSources& s, UiDrawList& out) : s_(s), out_(out) {}

    void element(const UiElement& e) {
        const GameObject& o = *e.object;
        const Selectable* selectable = o.getComponent<Selectable>();
        const Color tint = selectable ? stateTint(*selectable) : Color::white();
        bool drewGraphic = false;
        const auto* stick = o.getComponent<OnScreenJoystick>();
        const auto* touchButton = o.getComponent<OnScreenButton>();
        const auto* pedal = o.getComponent<CarPedal>();
        const bool control = (stick && stick->isActiveAndEnabled()) ||
                             (touchButton && touchButton->isActiveAndEnabled()) ||
                             (pedal && pedal->isActiveAndEnabled());
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                // A touch control on a plain panel gets the control look instead.
                if (control && image->sprite.empty()) continue;
                this->image(*image, e, image->color * tint);
                drewGraphic = true;
            } else if (auto* raw = dynamic_cast<const RawImage*>(c.get())) {
                rawImage(*raw, e, raw->color * tint);
                drewGraphic = true;
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                this->text(*text, e, text->color * tint);
                drewGraphic = true;
            }
        }
        if (auto* slider = o.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
            this->slider(*slider, e, tint);
        }
        if (!drewGraphic) {
            if (stick && stick->isActiveAndEnabled()) this->stick(*stick, e);
            if (touchButton && touchButton->isActiveAndEnabled()) {
                screenButton(touchButton->held(), touchButton->buttonName, e);
            }
            if (pedal && pedal->isActiveAndEnabled()) screenButton(pedal->held(), "", e);
        }
        if (selectable && s_.events && s_.events->selected() == selectable) outline(e);
    }

  private:
    Color stateTint(const Selectable& s) const {
        if (!s.isInteractable()) return s.disabledColor;
        if (s_.events && s_.events->isPressed(s)) return s.pressedColor;
        return s.normalColor;
    }

    void panel(const Rect& r, float corner, Color color, const SpriteAtlas::Sprite& sprite) {
        const float b = std::min({corner, r.width * 0.5f, r.height * 0.5f});
        if (b <= 0.5f) {
            out_.addQuad(r, sprite.uv, color, UiTexture::Sprites);
            return;
        }
        const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
        const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
        const float ub = sprite.uv.width * sprite.border, vb = sprite.uv.height * sprite.border;
        const float us[4] = {sprite.uv.x, sprite.uv.x + ub, sprite.uv.x + sprite.uv.width - ub,
                             sprite.uv.x + sprite.uv.width};
        const float vs[4] = {sprite.uv.y, sprite.uv.y + vb, sprite.uv.y + sprite.uv.height - vb,
                             sprite.uv.y + sprite.uv.height};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                out_.addQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                             {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color,
                             UiTexture::Sprites);
            }
        }
    }

    void image(const Image& image, const UiElement& e, Color color) {
        const SpriteAtlas::Sprite& sprite = s_.atlas.sprite(image.sprite);
        Rect r = e.rect;
        // Pictures are square; stretching them would distort the drawing.
        if (sprite.picture() || image.preserveAspect) r = fitAspect(r, 1.0f);
        if (image.type == ImageType::Filled) {
            const std::vector<Vec2> fan = fillFan(image.fillMethod, image.fillOrigin,
                                                  image.fillClockwise, image.fillAmount());
            std::vector<Vec2> points, uvs;
            for (Vec2 p : fan) {
                points.push_back(placeInRect(r, p));
                uvs.push_back(placeInRect(sprite.uv, p));
            }
            out_.addFan(points, uvs, color, UiTexture::Sprites);
        } else if (sprite.border > 0) {
            panel(r, kPanelCorner * e.scale, color, sprite);
        } else {
            out_.addQuad(r, sprite.uv, color, UiTexture::Sprites);
        }
    }

    void rawImage(const RawImage& raw, const UiElement& e, Color color) {
        const SpriteAtlas::Sprite& sprite = s_.atlas.sprite(raw.texture);
        out_.addQuad(e.rect, subRect(sprite.uv, raw.uvRect), color, UiTexture::Sprites);
    }

    void text(const Text& text, const UiElement& e, Color color) {
        if (!s_.font) return;
        drawText(out_, *s_.font, text.text, e.rect, static_cast<float>(text.fontSize) * e.scale,
                 text.alignment, color);
    }

    void slider(const Slider& slider, const UiElement& e, Color tint) {
        const Rect& r = e.rect;
        const float range = slider.maxValue() - slider.minValue();
        const float t = range != 0
                            ? std::clamp((slider.value() - slider.minValue()) / range, 0.0f, 1.0f)
                            : 0.0f;
        const SpriteAtlas::Sprite& panelSprite = s_.atlas.sprite(SpriteAtlas::Kind::Panel);
        const Color fillColor = Color{0.3f, 0.7f, 1.0f, 1.0f} * tint;
        if (r.height > r.width) {
            // Taller than wide: a vertical slider, its minimum at the bottom.
            const float trackW = std::max(r.width * 0.35f, 4.0f * e.scale);
            const Rect track{r.x + (r.width - trackW) * 0.5f, r.y, trackW, r.height};
            panel(track, trackW * 0.5f, Color{0, 0, 0, 0.5f} * tint, panelSprite);
            panel({track.x, track.y, track.width, track.height * t}, trackW * 0.5f, fillColor,
                  panelSprite);
            const float knob = r.width;
            out_.addQuad({r.x, r.y + r.height * t - knob * 0.5f, knob, knob},
                         s_.atlas.sprite(SpriteAtlas::Kind::Circle).uv, tint, UiTexture::Sprites);
            return;
        }
        const float trackH = std::max(r.height * 0.35f, 4.0f * e.scale);
        const Rect track{r.x, r.y + (r.height - trackH) * 0.5f, r.width, trackH};
        panel(track, trackH * 0.5f, Color{0, 0, 0, 0.5f} * tint, panelSprite);
        panel({track.x, track.y, track.width * t, track.height}, trackH * 0.5f, fillColor,
              panelSprite);
        const float knob = r.height;
        out_.addQuad({r.x + r.width * t - knob * 0.5f, r.y, knob, knob},
                     s_.atlas.sprite(SpriteAtlas::Kind::Circle).uv, tint, UiTexture::Sprites);
    }

    void stick(const OnScreenJoystick& stick, const UiElement& e) {
        const Rect base = fitAspect(e.rect, 1.0f);
        out_.addQuad(base, s_.atlas.sprite(SpriteAtlas::Kind::Ring).uv, {1, 1, 1, 0.4f},
                     UiTexture::Sprites);
        if (stick.handle) return;  // the knob is an element of its own
        const float knob = base.width * 0.4f;
        const Vec2 centre{base.x + base.width * 0.5f + stick.value().x * stick.radius * e.scale,
                          base.y + base.height * 0.5f + stick.value().y * stick.radius * e.scale};
        out_.addQuad({centre.x - knob * 0.5f, centre.y - knob * 0.5f, knob, knob},
                     s_.atlas.sprite(SpriteAtlas::Kind::Circle).uv,
                     {1, 1, 1, stick.held() ? 0.75f : 0.5f}, UiTexture::Sprites);
    }

    // `label` is drawn unless the control has a text of its own.
    void screenButton(bool held, const std::string& label, const UiElement& e) {
        const Rect r = fitAspect(e.rect, 1.0f);
        out_.addQuad(r, s_.atlas.sprite(SpriteAtlas::Kind::Circle).uv,
                     {1, 1, 1, held ? 0.6f : 0.3f}, UiTexture::Sprites);
        if (!s_.font || label.empty() || e.object->getComponentInChildren<Text>()) return;
        const float size =
            std::min(r.height * 0.22f, r.width * 1.6f / static_cast<float>(label.size()));
        drawText(out_, *s_.font, label, r, size, TextAnchor::MiddleCenter, Color::white(), false);
    }

    void outline(const UiElement& e) {
        const Rect& r = e.rect;
        const float w = std::max(2.0f, 3.0f * e.scale);
        const Rect& uv = s_.atlas.sprite(SpriteAtlas::Kind::Solid).uv;
        out_.addQuad({r.x - w, r.y - w, r.width + 2 * w, w}, uv, kSelectedOutline,
                     UiTexture::Sprites);
        out_.addQuad({r.x - w, r.y + r.height, r.width + 2 * w, w}, uv, kSelectedOutline,
                     UiTexture::Sprites);
        out_.addQuad({r.x - w, r.y, w, r.height}, uv, kSelectedOutline, UiTexture::Sprites);
        out_.addQuad({r.x + r.width, r.y, w, r.height}, uv, kSelectedOutline, UiTexture::Sprites);
    }

    const UiDrawSources& s_;
    UiDrawList& out_;
};

}  // namespace

void buildUiDrawList(const World& world, int fbWidth, int fbHeight, const UiDrawSources& sources,
                     UiDrawList& out) {
    Builder builder(sources, out);
    for (const UiElement& e : collectUiElements(world, fbWidth, fbHeight)) builder.element(e);
}

}  // namespace engine
