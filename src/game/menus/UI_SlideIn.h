#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

namespace engine {
class RectTransform;
}

namespace game {

enum class SlideType : int { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };
MM_ENUM_NAMES(SlideType, "FromBottom", "FromTop", "FromLeft", "FromRight")

// Slides a panel in from one side of the screen each time it is shown: it starts one
// screen away, waits `startDelay` real seconds and then closes a fraction of the remaining
// distance every frame, so it decelerates into its laid-out place. With `ignoreTimescale`
// it also slides while the game is paused.
class UI_SlideIn : public engine::Component {
    MM_COMPONENT(UI_SlideIn, engine::Component)

  public:
    static void describe(engine::TypeBuilder<UI_SlideIn>& t);

    SlideType slideType = SlideType::FromBottom;
    float startDelay = 0;
    float transitionSpeed = 0.3f;
    engine::Ref<engine::RectTransform> rectObject;
    engine::Vec2 anchoredPosition;  // where the panel rests
    engine::Vec2 startingPosition;  // where it is during the slide
    bool startAnimate = false;
    bool ignoreTimescale = true;
    float deltaTime = 0;
    float m_LastRealTime = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void OpenWindow();
    void CloseWindow();
    void StartAnimateCall();
    engine::Routine CallDelay();

  private:
    // The screen's size in the panel's layout units.
    engine::Vec2 screenSize() const;
    void place();
};

}  // namespace game
