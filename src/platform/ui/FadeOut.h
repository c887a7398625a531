#pragma once

#include <string>

#include "platform/ui/CanvasGroup.h"

namespace engine {

// A pop-up that goes away by itself: once shown it stays for `holdSeconds`, fades out
// over `fadeSeconds` and hides its object. It counts real time, so it also goes while the
// game is paused. Showing it again, or a new text on its object, starts it over.
class FadeOut : public CanvasGroup {
    MM_COMPONENT(FadeOut, CanvasGroup)

  public:
    static void describe(TypeBuilder<FadeOut>& t);

    float holdSeconds = 0.8f;
    float fadeSeconds = 0.4f;

    // Seconds since it was last started.
    float age() const { return static_cast<float>(age_); }
    void restart();

    void onEnable() override;
    void update() override;

  private:
    std::string currentText() const;

    double age_ = 0;
    std::string text_;
};

}  // namespace engine
