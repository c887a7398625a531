/*
 * Slides a panel by easing startingPosition towards anchoredPosition and copying it to the rect
 * transform. awake records the laid-out place in both; onEnable then shifts startingPosition by
 * one screen and starts CallDelay, which sets startAnimate once the delay is over. From then on
 * update closes the gap frame by frame, until onDisable clears the flag.
 */
#include "game/menus/UI_SlideIn.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/sdk/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace game {

void UI_SlideIn::describe(engine::TypeBuilder<UI_SlideIn>& t) {
    MM_FIELDS(t, slideType, startDelay, transitionSpeed, rectObject, anchoredPosition,
              startingPosition, startAnimate, ignoreTimescale, deltaTime, m_LastRealTime);
    MM_OPS(t, OpenWindow, CloseWindow, StartAnimateCall);
    MM_ROUTINES(t, CallDelay);
}

void UI_SlideIn::awake() {
    rectObject = getComponent<engine::RectTransform>();
    if (rectObject) anchoredPosition = startingPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::onEnable() {
    // Takes a fresh time mark, or the time the panel spent hidden would count as one huge first
    // step.
    m_LastRealTime = world().time().realtimeSinceStartup();
    OpenWindow();
    startRoutine("CallDelay");
}

void UI_SlideIn::onDisable() {
    startAnimate = false;
}

// Layout units are the canvas's reference pixels, so a panel one screen away is just out
// of sight whatever the window's size.
engine::Vec2 UI_SlideIn::screenSize() const {
    const engine::Screen& screen = engine::Screen::of(world());
    float scale = 1.0f;
    if (const auto* canvas = gameObject().getComponentInParent<engine::Canvas>()) {
        scale = engine::canvasScale(*canvas, screen.width(), screen.height());
    }
    // At a canvas scale of 1.5, a screen 1920 pixels wide measures 1280 units. Without a canvas
    // the scale stays 1 and units equal pixels.
    return {static_cast<float>(screen.width()) / scale,
            static_cast<float>(screen.height()) / scale};
}

void UI_SlideIn::OpenWindow() {
    const engine::Vec2 screen = screenSize();
    switch (slideType) {
        case SlideType::FromBottom:
            // A panel resting at y = 100 on a screen 1080 units high starts at y = -980.
            startingPosition.y -= screen.y;
            break;
        case SlideType::FromTop:
            startingPosition.y += screen.y;
            break;
        case SlideType::FromLeft:
            startingPosition.x -= screen.x;
            break;
        case SlideType::FromRight:
            startingPosition.x += screen.x;
            break;
    }
    place();
}

// Changes only the target; with a vertical slide type, update then eases the panel towards it. On
// a screen 800 units high the target is y = 1000.
void UI_SlideIn::CloseWindow() {
    anchoredPosition.y = 1.25f * screenSize().y;
}

void UI_SlideIn::StartAnimateCall() {
    startAnimate = true;
    cancelInvoke("StartAnimateCall");
}

engine::Routine UI_SlideIn::CallDelay() {
    co_await engine::WaitForSecondsRealtime{startDelay};
    startAnimate = true;
}

void UI_SlideIn::update() {
    const engine::Time& time = world().time();
    deltaTime = time.deltaTime();
    if (ignoreTimescale) {
        deltaTime = time.realtimeSinceStartup() - m_LastRealTime;
        // The mark moves on before the startAnimate test below, so the time spent waiting for the
        // delay does not pile up into the first step of the slide.
        m_LastRealTime = time.realtimeSinceStartup();
    }
    if (!startAnimate) return;
    // At a speed of 0.3, a frame of 0.02 s gives t = 0.006. It applies to the gap that is left,
    // because each step starts from the previous result.
    const float t = deltaTime * transitionSpeed;
    switch (slideType) {
        case SlideType::FromLeft:
        case SlideType::FromRight:
            startingPosition.x =
                engine::mathf::smoothStep(startingPosition.x, anchoredPosition.x, t);
            break;
        case SlideType::FromBottom:
        case SlideType::FromTop:
            startingPosition.y =
                engine::mathf::smoothStep(startingPosition.y, anchoredPosition.y, t);
            break;
    }
    place();
}

void UI_SlideIn::place() {
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

}  // namespace game
