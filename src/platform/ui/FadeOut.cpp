/*
 * Counts unscaled time since the last start, then lowers the inherited alpha and finally
 * deactivates the object.
 */
#include "platform/ui/FadeOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace engine {

void FadeOut::describe(TypeBuilder<FadeOut>& t) {
    MM_FIELDS(t, holdSeconds, fadeSeconds);
    t.readOnly<float>("age", [](const FadeOut& f) { return f.age(); });
    MM_OPS(t, restart);
}

std::string FadeOut::currentText() const {
    const Text* text = getComponent<Text>();
    return text ? text->text : std::string();
}

void FadeOut::restart() {
    age_ = 0;
    text_ = currentText();
    setAlpha(1);
}

void FadeOut::onEnable() {
    restart();
}

void FadeOut::update() {
    // Compared on each update, so a new text starts the count again before this frame's time is
    // added.
    if (currentText() != text_) restart();
    age_ += world().time().unscaledDeltaTime();
    const double fading = age_ - holdSeconds;
    if (fading <= kTimeEpsilon) return;
    // Tested before the division, so a fadeSeconds of 0 hides at once. With the defaults, age 1.0
    // gives 0.2 / 0.4 and alpha 0.5.
    if (fading >= fadeSeconds - kTimeEpsilon) {
        gameObject().setActive(false);
        return;
    }
    setAlpha(static_cast<float>(1 - fading / fadeSeconds));
}

}  // namespace engine
